#include "app/main_loop.h"

#include <algorithm>
#include <array>

#include "app/game.h"
#include "app/progression.h"
#include "render/animation.h"
#include "render/status_line.h"
#include "render/viewport.h"
#include "rules/enemies.h"
#include "rules/exits.h"
#include "rules/explosions.h"
#include "rules/gravity.h"
#include "rules/player.h"
#include "rules/walls_arrows.h"

namespace quarzel {
namespace {

// Gravity, enemies, contact and exit opening stand still while halted or
// without a level.
bool WorldRuns(const Game& game) {
  const GameState s = game.world.gameState;
  return s != GameState::Halted && s != GameState::NoLevel;
}

void ExpireMagicWallsWhenDue(Game& game) {
  WorldState& w = game.world;
  const double now = game.ports.clock.Now();
  if (w.magicWallStart != 0 && w.magicWallStart + w.magicWallDuration < now) {
    w.magicWallStart = 0;
    ExpireMagicWalls(game);
  }
}

void CheckContactAndExits(Game& game) {
  CheckEnemyContact(game);
  if (game.world.crystalsNeeded == 0 && !game.world.exitOpened) OpenExits(game);
}

// Runs `work` when the task is due and renews its stamp after the work.
template <typename Work>
void RunTask(Game& game, double& stamp, double period, Work work) {
  if (game.ports.clock.Now() < stamp + period) return;
  work();
  stamp = game.ports.clock.Now();
}

}  // namespace

void PollKeyboard(Game& game) {
  struct Binding {
    Key key;
    int dx;
    int dy;
  };
  // Queried in this order; the last pressed one wins.
  static constexpr std::array<Binding, 5> kBindings = {
      {{Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, -1}, {Key::Down, 0, 1}, {Key::Space, 0, 0}}};
  const Binding* pressed = nullptr;
  for (const Binding& b : kBindings) {
    if (game.ports.keys.Query(b.key)) pressed = &b;
  }
  if (pressed == nullptr) return;

  WorldState& w = game.world;
  switch (w.gameState) {
    case GameState::Halted:
    case GameState::NoLevel: return;
    case GameState::PlayerDead:
      if (w.ExplosionOver()) RestartAfterDeath(game);
      return;
    default: break;
  }
  if ((pressed->dx != 0 || pressed->dy != 0) && MovePlayer(game, pressed->dx, pressed->dy) == PlayerMove::ReachedExit) {
    GoToLevel(game, LevelStep::Completed);
  }
  game.ports.canvas.Refresh();
  game.stamps.keyboard = game.ports.clock.Now();
}

void RunPass(Game& game) {
  TaskStamps& s = game.stamps;
  ScrollViewport(game);
  if (game.ports.clock.Now() >= s.keyboard + kKeyboardPeriod) PollKeyboard(game);
  RunTask(game, s.explosions, kExplosionPeriod, [&] { AnimateExplosions(game); });
  RunTask(game, s.animations, kAnimationPeriod, [&] {
    AdvanceAnimations(game);
    game.ports.canvas.Refresh();
  });
  RunTask(game, s.arrows, kArrowPeriod, [&] {
    MoveArrows(game);
    GrowWalls(game);
  });
  RunTask(game, s.status, kStatusPeriod, [&] {
    ExpireMagicWallsWhenDue(game);
    BuildStatusLine(game.world, game.statusLine);
    game.ports.shows.ShowStatus(game.statusLine);
  });
  RunTask(game, s.contact, kContactPeriod, [&] {
    if (WorldRuns(game)) CheckContactAndExits(game);
  });
  RunTask(game, s.gravity, kGravityPeriod, [&] {
    if (WorldRuns(game)) ApplyGravity(game);
  });
  RunTask(game, s.enemies, kEnemyPeriod, [&] {
    if (WorldRuns(game)) MoveEnemies(game);
  });
}

namespace {

// The share of its period by which a task may be put off so that it runs in
// one pass with the tasks that fall due soon after it.
constexpr double kLongestWaitShare = 0.1;

struct PendingTask {
  double due;
  double period;
};

// The tasks that fall due without an event, with the clock read once.
struct PendingTasks {
  std::array<PendingTask, 8> tasks;
  std::size_t count = 0;

  void Add(double stamp, double period) { tasks[count++] = {stamp + period, period}; }
  auto begin() { return tasks.begin(); }
  auto end() { return tasks.begin() + static_cast<std::ptrdiff_t>(count); }
};

PendingTasks TasksFallingDue(const Game& game) {
  const TaskStamps& s = game.stamps;
  PendingTasks pending;
  pending.Add(s.animations, kAnimationPeriod);
  pending.Add(s.arrows, kArrowPeriod);
  pending.Add(s.status, kStatusPeriod);
  pending.Add(s.contact, kContactPeriod);
  pending.Add(s.gravity, kGravityPeriod);
  pending.Add(s.enemies, kEnemyPeriod);
  // A finished explosion animation stays idle until a blast, and blasts
  // happen only inside other tasks or commands.
  if (!game.world.ExplosionOver()) pending.Add(s.explosions, kExplosionPeriod);
  // A stepping key renews the keyboard stamp; a stale stamp waits for a press.
  if (s.keyboard + kKeyboardPeriod > game.ports.clock.Now()) pending.Add(s.keyboard, kKeyboardPeriod);
  return pending;
}

bool FallsDueFirst(const PendingTask& a, const PendingTask& b) {
  return a.due < b.due;
}

}  // namespace

double NextDueTime(const Game& game) {
  PendingTasks pending = TasksFallingDue(game);
  return std::min_element(pending.begin(), pending.end(), FallsDueFirst)->due;
}

double NextWakeTime(const Game& game) {
  PendingTasks pending = TasksFallingDue(game);
  std::sort(pending.begin(), pending.end(), FallsDueFirst);
  double wake = pending.tasks[0].due;
  double latest = wake + pending.tasks[0].period * kLongestWaitShare;
  for (const PendingTask& task : pending) {
    if (task.due > latest) break;
    wake = task.due;
    latest = std::min(latest, task.due + task.period * kLongestWaitShare);
  }
  return wake;
}

}  // namespace quarzel

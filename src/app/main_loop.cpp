#include "app/main_loop.h"

#include <algorithm>
#include <array>

#include "app/game.h"
#include "app/level_progress.h"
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

// A rule over a lower layer's game as a task's work.
template <auto rule>
void AsTask(Game& game) {
  rule(game);
}

void AnimateAndRefresh(Game& game) {
  AdvanceAnimations(game);
  game.ports.canvas.Refresh();
}

void MoveArrowsAndGrowWalls(Game& game) {
  MoveArrows(game);
  GrowWalls(game);
}

void ExpireMagicWallsAndShowStatus(Game& game) {
  ExpireMagicWallsWhenDue(game);
  BuildStatusLine(game.world, game.statusLine);
  game.ports.shows.ShowStatus(game.statusLine);
}

void CheckContactAndExits(Game& game) {
  CheckEnemyContact(game);
  if (game.world.crystalsNeeded == 0 && !game.world.exitOpened) OpenExits(game);
}

// A stepping key renews the keyboard stamp; a stale stamp waits for a press.
bool WhileAKeySteps(const Game& game, double due) {
  return due > game.ports.clock.Now();
}

// A finished explosion animation stays idle until a blast.
bool WhileAnExplosionRuns(const Game& game, double /*due*/) {
  return !game.world.ExplosionOver();
}

}  // namespace

constexpr std::array<PeriodicTask, kTaskCount> kPeriodicTasks = {{
    {.task = Task::Keyboard,
     .period = 0.1,
     .work = PollKeyboard,
     .stamping = TaskStamping::ByTheWork,
     .fallsDueAlone = WhileAKeySteps},
    {.task = Task::Explosions,
     .period = 0.01,
     .work = AsTask<AnimateExplosions>,
     .fallsDueAlone = WhileAnExplosionRuns},
    {.task = Task::Animations, .period = 0.1, .work = AnimateAndRefresh},
    {.task = Task::Arrows, .period = 0.8, .work = MoveArrowsAndGrowWalls},
    {.task = Task::Status, .period = 0.5, .work = ExpireMagicWallsAndShowStatus},
    {.task = Task::Contact, .period = 0.3, .gate = TaskGate::WorldRuns, .work = CheckContactAndExits},
    {.task = Task::Gravity, .period = 0.1, .gate = TaskGate::WorldRuns, .work = AsTask<ApplyGravity>},
    {.task = Task::Enemies, .period = 0.2, .gate = TaskGate::WorldRuns, .work = AsTask<MoveEnemies>},
}};

namespace {

// Each task stands at its own stamp's place, so a pass runs them, and a tape
// keeps their stamps, in the order of Task.
constexpr bool EachTaskAtItsPlace() {
  for (std::size_t i = 0; i < kPeriodicTasks.size(); ++i) {
    if (kPeriodicTasks[i].task != static_cast<Task>(i)) return false;
  }
  return true;
}
static_assert(EachTaskAtItsPlace(), "kPeriodicTasks lists every Task once, in the order of Task");

// Runs the work when the task is due and its gate lets it, then renews the
// stamp unless the work does.
void RunTask(Game& game, const PeriodicTask& task) {
  double& stamp = game.stamps[task.task];
  if (game.ports.clock.Now() < stamp + task.period) return;
  if (task.gate == TaskGate::AnyState || WorldRuns(game)) task.work(game);
  if (task.stamping == TaskStamping::AfterTheWork) stamp = game.ports.clock.Now();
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
  game.stamps[Task::Keyboard] = game.ports.clock.Now();
}

bool FallsDueAlone(const Game& game, const PeriodicTask& task) {
  return task.fallsDueAlone == nullptr || task.fallsDueAlone(game, game.stamps[task.task] + task.period);
}

void RunPass(Game& game) {
  TimeAttempt(game, game.ports.clock.Now());
  ScrollViewport(game);
  for (const PeriodicTask& task : kPeriodicTasks) RunTask(game, task);
  if (game.world.gameState == GameState::PlayerDead) EndAttempt(game, false);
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
  std::array<PendingTask, kTaskCount> tasks;
  std::size_t count = 0;

  void Add(double due, double period) { tasks[count++] = {due, period}; }
  auto begin() { return tasks.begin(); }
  auto end() { return tasks.begin() + static_cast<std::ptrdiff_t>(count); }
};

PendingTasks TasksFallingDue(const Game& game) {
  PendingTasks pending;
  for (const PeriodicTask& task : kPeriodicTasks) {
    if (FallsDueAlone(game, task)) pending.Add(game.stamps[task.task] + task.period, task.period);
  }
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

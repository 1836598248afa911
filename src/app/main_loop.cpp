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
    game.ports.ui.ShowStatus(game.statusLine);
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

double NextDueTime(const Game& game) {
  const TaskStamps& s = game.stamps;
  double due = std::min({s.animations + kAnimationPeriod, s.arrows + kArrowPeriod, s.status + kStatusPeriod,
                         s.contact + kContactPeriod, s.gravity + kGravityPeriod, s.enemies + kEnemyPeriod});
  // A finished explosion animation stays idle until a blast, and blasts
  // happen only inside other tasks or commands.
  if (!game.world.ExplosionOver()) due = std::min(due, s.explosions + kExplosionPeriod);
  // A stepping key renews the keyboard stamp; a stale stamp waits for a press.
  const double keyboardDue = s.keyboard + kKeyboardPeriod;
  if (keyboardDue > game.ports.clock.Now()) due = std::min(due, keyboardDue);
  return due;
}

}  // namespace quarzel

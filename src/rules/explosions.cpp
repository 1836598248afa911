#include "rules/explosions.h"

#include "render/cell_drawing.h"
#include "render/sound.h"
#include "rules/rules_game.h"

namespace quarzel {
namespace {

constexpr std::uint8_t kBlastCells = 9;  // the 3 x 3 block, column by column

// The visit of one cell of a blast's scan. A nested blast may run between two
// steps, so each step reads the cell again when the frame resumes.
enum VisitStep : std::uint8_t {
  kTestCrawler = 0,
  kTestButterfly = 1,
  kOverwrite = 2,
};

// Writes the debris of a crawler's blast; its animation starts over for all.
void LeaveDebris(RulesGame& game, int x, int y) {
  game.world.grid(x, y) = TileKind::Explosion;
  game.world.Anim(TileKind::Explosion).frame = 0;
  DrawCell(game, x, y);
}

// Plays the blast's sound, clears its centre and pushes its scan state.
void StartBlast(RulesGame& game, int x, int y, bool leavesCrystals) {
  PlaySound(game, leavesCrystals ? Sound::ButterflyKill : Sound::Explode);
  game.world.grid(x, y) = leavesCrystals ? TileKind::Crystal : TileKind::Empty;
  game.blasts.frames.push_back(
      BlastFrame{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), leavesCrystals, 0, kTestCrawler});
}

// Runs a blast and every blast it sets off, depth first, exactly as nested
// calls would: a nested blast runs to its end, then its parent goes on with
// the next step of the same cell, reading the cell again.
void RunBlastChain(RulesGame& game, int x, int y, bool leavesCrystals) {
  std::vector<BlastFrame>& frames = game.blasts.frames;
  const std::size_t base = frames.size();
  StartBlast(game, x, y, leavesCrystals);
  WorldState& world = game.world;
  while (frames.size() > base) {
    BlastFrame& frame = frames.back();
    if (frame.cell == kBlastCells) {
      frames.pop_back();
      continue;
    }
    const int i = frame.x - 1 + frame.cell / 3;
    const int j = frame.y - 1 + frame.cell % 3;
    switch (frame.step) {
      case kTestCrawler:
        // The step advances before the push, which may move the frames.
        frame.step = kTestButterfly;
        if (world.grid(i, j) == TileKind::Crawler) StartBlast(game, i, j, false);
        break;
      case kTestButterfly:
        frame.step = kOverwrite;
        if (world.grid(i, j) == TileKind::Butterfly) StartBlast(game, i, j, true);
        break;
      default:  // kOverwrite
        if (i == world.playerX && j == world.playerY) {
          // Reaching the player ends this blast; its parent goes on.
          frames.pop_back();
          KillPlayer(game, i, j, game.blastCause);
          break;
        }
        if (world.grid(i, j) != TileKind::SteelWall) {
          if (frame.leavesCrystals) {
            world.grid(i, j) = TileKind::Crystal;
            DrawCell(game, i, j);
          } else {
            LeaveDebris(game, i, j);
          }
        }
        frame.step = kTestCrawler;
        ++frame.cell;
        break;
    }
  }
}

}  // namespace

void ExplodeToCrystals(RulesGame& game, int x, int y) {
  RunBlastChain(game, x, y, true);
}

void ExplodeToEmpty(RulesGame& game, int x, int y) {
  RunBlastChain(game, x, y, false);
}

void KillPlayer(RulesGame& game, int x, int y, DeathCause cause) {
  game.lastDeath = cause;
  PlaySound(game, Sound::Explode);
  for (int i = x - 1; i <= x + 1; ++i) {
    for (int j = y - 1; j <= y + 1; ++j) {
      if (game.world.grid(i, j) != TileKind::SteelWall) LeaveDebris(game, i, j);
    }
  }
  game.world.gameState = GameState::PlayerDead;
  --game.world.lives;
}

void CheckEnemyContact(RulesGame& game) {
  const WorldState& world = game.world;
  const int px = world.playerX;
  const int py = world.playerY;
  // Butterflies before crawlers; above, below, left, right within each kind.
  const int dxs[] = {0, 0, -1, 1};
  const int dys[] = {-1, 1, 0, 0};
  for (const TileKind enemy : {TileKind::Butterfly, TileKind::Crawler}) {
    for (int k = 0; k < 4; ++k) {
      const int x = px + dxs[k];
      const int y = py + dys[k];
      if (world.grid(x, y) != enemy) continue;
      // The blast of an enemy the player touched is what kills him.
      game.blastCause = enemy == TileKind::Butterfly ? DeathCause::Butterfly : DeathCause::Crawler;
      if (enemy == TileKind::Butterfly) {
        ExplodeToCrystals(game, x, y);
      } else {
        ExplodeToEmpty(game, x, y);
      }
      game.blastCause = DeathCause::Explosion;
      return;
    }
  }
}

}  // namespace quarzel

#include "rules/enemies.h"

#include "render/cell_drawing.h"
#include "rules/explosions.h"
#include "world/cell_scan.h"
#include "rules/rules_game.h"

namespace quarzel {
namespace {

void Blast(RulesGame& game, int x, int y) {
  if (game.world.grid(x, y) == TileKind::Butterfly) {
    ExplodeToCrystals(game, x, y);
  } else {
    ExplodeToEmpty(game, x, y);
  }
}

// An enemy without a heading takes one from the walls around it; each later
// test overrides the earlier ones, so a wall above counts most.
void ChooseHeading(WorldState& world, int x, int y) {
  std::int16_t& dirX = world.enemyDirX(x, y);
  if (world.grid(x + 1, y) != TileKind::Empty) dirX = -1;
  if (world.grid(x - 1, y) != TileKind::Empty) dirX = 1;
  if (world.grid(x, y + 1) != TileKind::Empty) dirX = -1;
  if (world.grid(x, y - 1) != TileKind::Empty) dirX = 1;
}

// Follows the wall on the enemy's left-hand side: turns towards a free left
// cell, moves into a free cell ahead, and reverses in front of anything else.
void MoveEnemy(RulesGame& game, int x, int y) {
  WorldState& world = game.world;
  if (world.enemyDirX(x, y) == 0 && world.enemyDirY(x, y) == 0) ChooseHeading(world, x, y);
  int dx = world.enemyDirX(x, y);
  int dy = world.enemyDirY(x, y);
  if (dx != 0 && world.grid(x, y - dx) == TileKind::Empty) {
    dy = -dx;
    dx = 0;
  } else if (dy != 0 && world.grid(x + dy, y) == TileKind::Empty) {
    dx = dy;
    dy = 0;
  }
  world.enemyDirX(x, y) = static_cast<std::int16_t>(dx);
  world.enemyDirY(x, y) = static_cast<std::int16_t>(dy);

  const int tx = x + dx;
  const int ty = y + dy;
  if (world.grid(tx, ty) != TileKind::Empty) {
    world.enemyDirX(x, y) = static_cast<std::int16_t>(-dx);
    world.enemyDirY(x, y) = static_cast<std::int16_t>(-dy);
    return;
  }
  // The heading travels with the enemy.
  SwapValues(world.enemyDirX(x, y), world.enemyDirX(tx, ty));
  SwapValues(world.enemyDirY(x, y), world.enemyDirY(tx, ty));
  SwapValues(world.grid(x, y), world.grid(tx, ty));
  DrawCell(game, x, y);
  DrawCell(game, tx, ty);
  world.grid(tx, ty) = world.grid(tx, ty) == TileKind::Butterfly ? TileKind::MovedButterfly : TileKind::MovedCrawler;
  game.passMarkers.Add(tx, ty);
}

}  // namespace

void MoveEnemies(RulesGame& game) {
  WorldState& world = game.world;
  // Neither blasts nor moves make an enemy where none was: each moved enemy
  // holds its marker until the pass ends.
  const ColumnBitmap enemies = ColumnBitmap::Of<TileKind::Crawler, TileKind::Butterfly>(world);
  // Blasts under falling objects, for the whole level before anything moves.
  enemies.ForEach([&](int x, int y) {
    if (IsEnemy(world.grid(x, y)) && IsObject(world.grid(x, y - 1)) && world.fallingGrid(x, y - 1) == kFalling) {
      Blast(game, x, y);
    }
  });
  enemies.ForEach([&](int x, int y) {
    if (IsEnemy(world.grid(x, y))) MoveEnemy(game, x, y);
  });
  game.passMarkers.TurnBackAll(world, [](TileKind& cell) {
    if (cell == TileKind::MovedButterfly) cell = TileKind::Butterfly;
    if (cell == TileKind::MovedCrawler) cell = TileKind::Crawler;
  });
}

}  // namespace quarzel

/*
 * Carries out one player move: the target cell decides whether it is refused, ends at an open exit
 * or goes ahead. A pushed object is written to its new cell first, then StepPlayer overwrites the
 * target, which also removes a collected crystal. Blocked and exit moves return before anything
 * changes.
 */
#include "rules/player.h"

#include "render/cell_drawing.h"
#include "render/sound.h"
#include "rules/rules_game.h"

namespace quarzel {
namespace {

constexpr int kPointsPerLife = 100;

// Puts something pushed by the player into its new cell.
void PlacePushed(RulesGame& game, int x, int y, TileKind kind) {
  PlaySound(game, Sound::Shift);
  game.world.grid(x, y) = kind;
  DrawCell(game, x, y);
}

void CollectCrystal(RulesGame& game) {
  WorldState& world = game.world;
  // Crystals beyond the demand are worth double.
  int points = 2;
  if (world.crystalsNeeded > 0) {
    --world.crystalsNeeded;
    points = 1;
  }
  world.score += points;
  // A life is due when the score enters a new hundred, even by jumping over it: 99 + 2 gives 101,
  // and 101 / 100 differs from 99 / 100.
  if (world.score / kPointsPerLife != (world.score - points) / kPointsPerLife) {
    ++world.lives;
    PlaySound(game, Sound::ExtraLife);
  }
  PlaySound(game, Sound::Crystal);
}

void StepPlayer(RulesGame& game, int dx, int dy) {
  WorldState& world = game.world;
  // Facing first, so the player's new cell is drawn facing the step.
  if (dx > 0) world.playerFacing = Facing::Right;
  if (dx < 0) world.playerFacing = Facing::Left;
  // The old cell is emptied and drawn while the coordinates still point to it.
  world.grid(world.playerX, world.playerY) = TileKind::Empty;
  DrawCell(game, world.playerX, world.playerY);
  world.playerX = static_cast<std::int16_t>(world.playerX + dx);
  world.playerY = static_cast<std::int16_t>(world.playerY + dy);
  world.grid(world.playerX, world.playerY) = TileKind::Player;
  DrawCell(game, world.playerX, world.playerY);
}

}  // namespace

PlayerMove MovePlayer(RulesGame& game, int dx, int dy) {
  WorldState& world = game.world;
  const int px = world.playerX;
  const int py = world.playerY;
  const int tx = px + dx;
  const int ty = py + dy;
  const int bx = px + 2 * dx;
  const int by = py + 2 * dy;
  const TileKind target = world.grid(tx, ty);

  switch (target) {
    case TileKind::Empty:
    case TileKind::Dirt: break;
    case TileKind::ExitOpen: return PlayerMove::ReachedExit;
    case TileKind::Boulder:
      // Only sideways, only a boulder that rests on something, only into space.
      if (dx == 0 || world.grid(tx, py + 1) == TileKind::Empty || world.grid(bx, py) != TileKind::Empty)
        return PlayerMove::Blocked;
      PlacePushed(game, bx, py, TileKind::Boulder);
      break;
    case TileKind::Crystal: CollectCrystal(game); break;
    // An arrow can be pushed up and down as well as sideways, and nothing has to lie under it;
    // other kinds block.
    default:
      if (!IsArrow(target) || world.grid(bx, by) != TileKind::Empty) return PlayerMove::Blocked;
      PlacePushed(game, bx, by, target);
      break;
  }
  StepPlayer(game, dx, dy);
  return PlayerMove::Stepped;
}

}  // namespace quarzel

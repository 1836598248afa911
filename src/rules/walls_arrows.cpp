#include "rules/walls_arrows.h"

#include "render/cell_drawing.h"
#include "render/sound.h"
#include "rules/explosions.h"
#include "world/cell_scan.h"
#include "rules/rules_game.h"

namespace quarzel {
namespace {

struct ArrowFlight {
  TileKind arrow;
  TileKind marker;
  int dx;
  int dy;
};

// The order in which the four arrows are tried at each cell.
constexpr ArrowFlight kArrowFlights[] = {
    {TileKind::ArrowLeft, TileKind::MovedArrowLeft, -1, 0},
    {TileKind::ArrowRight, TileKind::MovedArrowRight, 1, 0},
    {TileKind::ArrowUp, TileKind::MovedArrowUp, 0, -1},
    {TileKind::ArrowDown, TileKind::MovedArrowDown, 0, 1},
};

// Moves the arrow at (i, j) one cell if it can; true when it hit the player.
bool Fly(RulesGame& game, int i, int j, const ArrowFlight& flight) {
  WorldState& world = game.world;
  const int tx = i + flight.dx;
  const int ty = j + flight.dy;
  if (world.grid(i, j) != flight.arrow || world.grid(tx, ty) != TileKind::Empty) return false;
  PlaySound(game, Sound::Arrow);
  SwapValues(world.grid(i, j), world.grid(tx, ty));
  DrawCell(game, i, j);
  DrawCell(game, tx, ty);
  world.grid(tx, ty) = flight.marker;
  game.arrowMarkers.Add(tx, ty);
  // Only an arrival right in front of the player hits him.
  if (world.playerX != tx + flight.dx || world.playerY != ty + flight.dy) return false;
  KillPlayer(game, world.playerX, world.playerY, DeathCause::Arrow);
  return true;
}

// Grows the wall kind into (x, y) when it is Empty; the marker keeps the new
// cell from growing again in this sweep.
void GrowInto(RulesGame& game, int x, int y, TileKind wall, TileKind marker) {
  if (game.world.grid(x, y) != TileKind::Empty) return;
  PlaySound(game, Sound::Grow);
  game.world.grid(x, y) = wall;
  DrawCell(game, x, y);
  game.world.grid(x, y) = marker;
  game.passMarkers.Add(x, y);
}

}  // namespace

void MoveArrows(RulesGame& game) {
  WorldState& world = game.world;
  // Only a cell that holds an arrow can pass one of the four tests, and an
  // arrow that flies holds its marker until the pass ends.
  bool killed = false;
  ForEachInColumns<TileKind::ArrowLeft, TileKind::ArrowRight, TileKind::ArrowUp, TileKind::ArrowDown>(
      world, [&](int i, int j) {
        for (const ArrowFlight& flight : kArrowFlights) {
          if (killed) return;
          killed = Fly(game, i, j, flight);
        }
      });
  // A kill ends the pass at once: the markers written so far stay until the
  // next pass turns them back.
  if (killed) return;
  game.arrowMarkers.TurnBackAll(world, [](TileKind& cell) {
    for (const ArrowFlight& flight : kArrowFlights) {
      if (cell == flight.marker) cell = flight.arrow;
    }
  });
}

void GrowWalls(RulesGame& game) {
  WorldState& world = game.world;
  // A grown cell holds its marker until the pass ends.
  ForEachInColumns<TileKind::GrowingWallH, TileKind::GrowingWallV>(world, [&](int i, int j) {
    if (world.grid(i, j) == TileKind::GrowingWallH) {
      GrowInto(game, i - 1, j, TileKind::GrowingWallH, TileKind::GrownWallH);
      GrowInto(game, i + 1, j, TileKind::GrowingWallH, TileKind::GrownWallH);
    }
    if (world.grid(i, j) == TileKind::GrowingWallV) {
      GrowInto(game, i, j - 1, TileKind::GrowingWallV, TileKind::GrownWallV);
      GrowInto(game, i, j + 1, TileKind::GrowingWallV, TileKind::GrownWallV);
    }
  });
  game.passMarkers.TurnBackAll(world, [](TileKind& cell) {
    if (cell == TileKind::GrownWallV) cell = TileKind::GrowingWallV;
    if (cell == TileKind::GrownWallH) cell = TileKind::GrowingWallH;
  });
}

}  // namespace quarzel

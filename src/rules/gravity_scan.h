#pragma once

// Which cells of a row the gravity pass must visit. Most objects of a busy
// level rest where they cannot roll, and their step does nothing; the pass
// tests sixteen cells at once and passes those by.

#include <cstdint>

#include "world/cell_scan.h"

namespace quarzel {

// Bit i set unless the gravity step of cell (x0 + i, y) is sure to do
// nothing in the world as it stands: set for debris and amoeba, and for an
// object that falls, has nothing under it, or could roll. Plain code.
unsigned GravityWorkPortable(const WorldState& world, int x0, int y);

// The same, eight cells in one register where the processor has SSE2.
unsigned GravityWork(const WorldState& world, int x0, int y);

namespace gravity_scan {

// An object can roll into a side cell that is free, with a free cell below.
inline bool CanRoll(TileKind side, TileKind belowSide) {
  return side == TileKind::Empty && belowSide == TileKind::Empty;
}

// Rows where the player's cell may stop a roll: every object there is
// visited, since only its step tests the player's cell.
inline bool NearPlayer(const WorldState& world, int y) {
  return world.playerY == y || world.playerY == y + 1;
}

}  // namespace gravity_scan
}  // namespace quarzel

#pragma once

// Which cells of a row the gravity pass must visit. Most objects of a busy
// level rest where they cannot roll, and most amoeba cells lie walled in by
// amoeba; their steps do nothing, or only draw a number. The pass tests
// sixteen cells at once and passes those by.

#include <cstdint>

#include "rules/amoeba.h"
#include "world/cell_scan.h"

namespace quarzel {

// For the cells (x0 + i, y): visit bit i set unless the gravity step of the
// cell is sure to do nothing in the world as it stands: set for debris, for
// an amoeba cell with something to act on beside it, and for an object that
// falls, has nothing under it, or could roll. Counted bit i set for an amoeba
// cell whose step only draws. Plain code.
GroupMarks GravityWorkPortable(const WorldState& world, int x0, int y);

// The same, the sixteen cells in one register where the processor has SSE2.
// The pass asks only for groups that hold Steppers.
GroupMarks GravityWork(const WorldState& world, int x0, int y);

namespace gravity_scan {

// Bit i set when cell i of the sixteen is one of Kinds, which must be the
// kinds the tile table says take gravity steps: a kind that steps and is not
// looked for would never be visited.
template <TileKind... Kinds>
unsigned MatchStepping(const TileKind* cells) {
  static_assert(tile_traits::CodesOf<Kinds...>() == tile_traits::CodesWith<&TileTraits::steps>(),
                "the pass looks for exactly the kinds whose traits have `steps`");
  return MatchSixteen<Kinds...>(cells);
}
static_assert((tile_traits::CodesWith<&TileTraits::object>() & ~tile_traits::CodesWith<&TileTraits::steps>()) == 0,
              "every object falls, so it takes gravity steps");

// Bit i set when cell i of the sixteen takes gravity steps at all: debris,
// amoeba or an object. Most groups hold none; inline, so that the pass looks
// for them without a call for every group.
inline unsigned Steppers(const TileKind* cells) {
  return MatchStepping<TileKind::Explosion, TileKind::Amoeba, TileKind::Boulder, TileKind::Crystal>(cells);
}

// Whether a step of the amoeba cell at `cell` can change anything; `above`
// and `below` point at the cells over and under it.
inline bool AmoebaActs(const TileKind* cell, const TileKind* above, const TileKind* below) {
  return AmoebaStepActsOn(cell[1]) || AmoebaStepActsOn(cell[-1]) || AmoebaStepActsOn(below[0]) ||
         AmoebaStepActsOn(above[0]);
}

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

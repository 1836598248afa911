#pragma once

#include "world/tile_kind.h"

namespace quarzel {

class RulesGame;

// The amoeba grows into empty space and dirt.
constexpr bool CanGrowInto(TileKind kind) {
  return kind == TileKind::Empty || kind == TileKind::Dirt;
}

// What beside an amoeba cell lets its step change anything: a cell it may
// grow into, or an enemy it sets off. With none of these around, the step
// only draws a number.
constexpr bool AmoebaStepActsOn(TileKind neighbour) {
  return CanGrowInto(neighbour) || IsEnemy(neighbour);
}

// The amoeba step for the amoeba cell (x, y), taken from the gravity pass.
// False when it wrote no cell, as in most steps: the draw grows nothing.
bool GrowAmoeba(RulesGame& game, int x, int y);

}  // namespace quarzel

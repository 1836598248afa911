#pragma once

// How promising a position is: what the level can still yield, how much of
// it the player has, and the walks that lead to the next useful cells.

#include <cstdint>
#include <vector>

#include "solve/search_world.h"

namespace quarzel::solve {

// A larger move: the steps to a cell worth reaching, walked on the cells as
// they lie now.
struct Walk {
  std::vector<Move> steps;
  std::int16_t toX = 0;  // where the player should stand after the steps
  std::int16_t toY = 0;
};

// How far a walk may go.
inline constexpr int kLongestWalk = 40;

struct Outlook {
  // Crystals lying, 9 for each butterfly, and, while magic walls can still
  // act, one for each boulder: more than the level can ever give.
  int yield = 0;
  // Higher is closer to the end of the level.
  double value = 0;
  std::vector<Walk> walks;
};

// `startNeeded` is what the exit asked for when the level began; `walks`
// says whether the walks are wanted.
Outlook Assess(const WorldState& world, int startNeeded, bool walks);

}  // namespace quarzel::solve

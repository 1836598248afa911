#pragma once

#include "app/game.h"

namespace quarzel {

struct Level;

// An attempt at `level`, just loaded, begins.
void BeginAttempt(Game& game, const Level& level);
// The clock of the attempt starts with the first pass after the load.
inline void TimeAttempt(Game& game, double now) {
  if (!game.attempt.startedAt) game.attempt.startedAt = now;
}

// The attempt ends at the exit or in a death: the player's progress file
// notes it, unless the game is practice or writes no progress. A file that
// cannot be written is told once; the game goes on.
void EndAttempt(Game& game, bool completed);

}  // namespace quarzel

#pragma once

// What a tape holds besides the readings: the steps of the main loop in
// which the core read them, the checksum that tells a replay it still
// follows the recorded game, and the result of the game.

#include <cstdint>

namespace quarzel {
class Game;
struct WorldState;
}  // namespace quarzel

namespace quarzel::tape {

// One pass as the window's loop makes it: the pass, then the reading of the
// time the loop wakes for the next one.
double RunLoopPass(Game& game);

// A hash of the level and the numbers around it, taken between two steps.
std::uint32_t WorldChecksum(const WorldState& world);

// How a game ended: the level, score and lives when it entered the hiscore
// table or, when it did not get that far, when its tape stopped.
struct GameResult {
  std::int16_t level = 0;
  std::int32_t score = 0;
  std::int32_t lives = 0;
  bool operator==(const GameResult&) const = default;
};

GameResult ResultOf(const WorldState& world);

}  // namespace quarzel::tape

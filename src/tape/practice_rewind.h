#pragma once

// What practice keeps to go back in time: the game as it stood each second
// of tape time, from which the tape's own readings play it again, exactly,
// up to any later step.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/game.h"
#include "tape/game_snapshot.h"
#include "tape/tape_random.h"

namespace quarzel::tape {

// The game between two steps, and where the tape stood then.
struct Checkpoint {
  std::string snapshot;  // WriteSnapshot's bytes: a few KB where the snapshot itself takes some 300
  TapeRandom random;
  std::size_t streamAt = 0;  // where the next step begins in the stream kept since practice began
  std::int64_t ms = 0;       // the reading of the step before
  std::uint64_t steps = 0;   // on tape before it
  std::uint64_t attemptStep = 0;
};

Checkpoint TakeCheckpoint(const Game& game, const TapeRandom& random, std::size_t streamAt, std::int64_t ms,
                          std::uint64_t steps, std::uint64_t attemptStep);

// The game played again from a checkpoint, and where the tape stands after it.
struct Replayed {
  GameSnapshot snapshot;
  TapeRandom random;
  std::size_t streamAt = 0;
  std::int64_t ms = 0;
  std::uint64_t steps = 0;
  std::uint64_t attemptStep = 0;
};

// Plays the steps of `stream`, which begins at `from`, on a game of its own
// that shows and sounds nothing, up to the last whose reading is at most
// `untilMs`; nothing when the game does not follow the stream.
std::optional<Replayed> ReplayFrom(const Checkpoint& from, std::string_view stream, std::int64_t untilMs,
                                   const GameFolders& folders);

// Puts the game played again into `game` and draws it as it stands.
void ApplyReplayed(const Replayed& replayed, Game& game);

}  // namespace quarzel::tape

#pragma once

// What a reader checks of the state a tape starts from: that it is a world
// the rules can run on and a state the game can be in, every part within its
// limits and fitting the level it belongs to, so that nothing the game does
// from there reads or writes outside its arrays.

#include <string_view>

#include "tape/game_snapshot.h"
#include "world/result.h"

namespace quarzel::tape {

// The snapshot on its own, or what is wrong with it.
Result<> CheckSnapshot(const GameSnapshot& snapshot);

// Its times against the tape's first clock reading (in seconds): a task
// runs, and a magic wall starts, at a reading of the clock, so none of them
// lies after the first reading of the game that goes on from there.
Result<> CheckSnapshotTimes(const GameSnapshot& snapshot, double firstReading);

// A pack path as a game holds one: UTF-8, and no NUL, which no file name
// holds and which would cut the name short where the system reads it.
bool IsPackPathText(std::string_view path);

}  // namespace quarzel::tape

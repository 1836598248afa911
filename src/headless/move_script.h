#pragma once

#include <string>
#include <string_view>

#include "world/result.h"

namespace quarzel::headless {

// Turns a move string into an input script for quarzel-sim. A move string is
// a sequence of L, R, U, D (one step left, right, up, down) and "." (stand
// still for one keyboard period), each optionally followed by a repeat count,
// with blanks between them as wanted: "R3 D2 .5 L". Every key goes down on the
// very pass at which the keyboard task is next due, so each move is exactly
// one step and a long script does not drift against the game's clock; a run
// of one direction is one held key. The script begins with the move string as
// a comment. A bad move string fails with the reason.
Result<std::string> MovesToKeyScript(std::string_view moves);

}  // namespace quarzel::headless

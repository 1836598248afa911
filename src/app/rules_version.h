#pragma once

#include <cstdint>

namespace quarzel {

// The version of what the game does with its inputs: the rules of the
// world, the main loop's tasks and periods, the progression through a pack,
// the menu commands. Bump it with every change that alters what the game
// does (bench/fingerprint_all.sh shows one), never for one that keeps it:
// each tape names the version it was recorded with, and a tape of another
// version is turned away before it can go out of step.
inline constexpr std::uint16_t kRulesVersion = 1;

}  // namespace quarzel

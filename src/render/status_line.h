#pragma once

#include <string>

namespace quarzel {

struct WorldState;

// The status bar's one line: level, crystals still needed, score and lives.
std::string BuildStatusLine(const WorldState& world);

// The same line written over `line`, reusing its storage, so that the
// periodic repaint allocates nothing once `line` has room for the longest.
void BuildStatusLine(const WorldState& world, std::string& line);

// The longest line there can be: every number at its longest, with a sign.
inline constexpr std::size_t kLongestStatusLine = 64;

}  // namespace quarzel

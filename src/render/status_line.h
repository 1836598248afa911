#pragma once

#include <string>

namespace quarzel {

struct WorldState;

// The status bar's one line: level, crystals still needed, score and lives.
std::string BuildStatusLine(const WorldState& world);

// The same line written over `line`, reusing its storage, so that the
// periodic repaint allocates nothing.
void BuildStatusLine(const WorldState& world, std::string& line);

}  // namespace quarzel

#pragma once

#include <string>

namespace quarzel {

struct WorldState;

// The status bar's one line: level, crystals still needed, score and lives.
std::string BuildStatusLine(const WorldState& world);

}  // namespace quarzel

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "world/regular_file.h"

namespace quarzel {

class Game;

// Where the levels of the pack read last begin, learnt while reading it, so
// that loading a level again, or the one after it, does not read the pack
// from its start once more. Forgotten when the file changes.
struct LevelStarts {
  std::filesystem::path file;
  FileIdentity identity;
  std::vector<std::int64_t> offsets;  // offsets[k]: where level k + 2 begins
};

// Reads level n of the pack file `path` into the world, sizes and draws the
// playfield. gameState is 0 when the level was loaded and 2 when the pack
// holds no level n (or cannot be opened).
void LoadLevel(Game& game, std::int16_t n, const std::string& path);

}  // namespace quarzel

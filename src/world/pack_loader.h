#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "world/world_state.h"

namespace quarzel {

inline constexpr double kDefaultMagicWallDuration = 30;

// One level as the pack's text gives it, ready to be put into the world.
struct Level {
  Level();

  CellArray<TileKind> map;  // steel around the level's rectangle
  CellArray<std::int16_t> headingX;
  CellArray<std::int16_t> headingY;
  std::int16_t width = 0;
  std::int16_t height = 0;
  bool hasPlayer = false;  // else the player's cell stays where it was
  std::int16_t playerX = 0;
  std::int16_t playerY = 0;
  std::int16_t crystalsNeeded = 0;
  std::string solutionText;  // UTF-8
  double magicWallDuration = kDefaultMagicWallDuration;
  std::optional<std::string> name;  // UTF-8, from the level's name line
};

// The reading of level n of a pack file.
struct LevelReading {
  std::optional<Level> level;  // none: the pack holds no level n or cannot be opened
  std::string openError;       // why the pack could not be opened; empty when it was
};

// Reads level n of `file` (n of 1 or less reads the first level).
LevelReading ReadPackLevel(const std::filesystem::path& file, std::int16_t n);

}  // namespace quarzel

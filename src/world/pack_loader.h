#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "world/result.h"
#include "world/world_state.h"

namespace quarzel {

inline constexpr double kDefaultMagicWallDuration = 30;
// The solution text of a level without a solution line.
inline constexpr char kNoSolution[] = "Вы уж как-нибудь сами.";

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

// Reads level n of `file` (n of 1 or less reads the first level): nothing
// when the pack holds no level n, a failure when it cannot be opened.
Result<std::optional<Level>> ReadPackLevel(const std::filesystem::path& file, std::int16_t n);

}  // namespace quarzel

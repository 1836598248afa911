#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "world/messages.h"
#include "world/regular_file.h"
#include "world/result.h"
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
  std::string solutionText;  // UTF-8; NoSolution's text without a solution line
  double magicWallDuration = kDefaultMagicWallDuration;
  std::optional<std::string> name;  // UTF-8, from the level's name line
  // FNV-1a 64 of the level's own lines as read, each ended by a line feed:
  // what the player's progress knows the level by within its pack.
  std::uint64_t linesHash = kEmptyLinesHash;

  static constexpr std::uint64_t kEmptyLinesHash = 14695981039346656037ull;
};

// Where the levels of a pack begin, learnt while reading it, so that reading
// a level again, or the one after it, does not read the pack from its start
// once more. Forgotten when the file changes.
struct LevelStarts {
  std::filesystem::path file;
  FileIdentity identity;
  std::vector<std::int64_t> offsets;  // offsets[k]: where level k + 2 begins
};

// Why a pack cannot be read as levels: one of the reasons the game words
// itself, or the system's words for a rare one.
struct PackFailure {
  MessagePart reason;
};

// Why the opened `file` cannot be read as levels, if it cannot: missing,
// unreadable, no ordinary file, or a text in UTF-16.
Result<std::monostate, PackFailure> ReadablePack(RegularFileInput& file);
// Why a pack could not be read, by the errno of the failed open or read: the
// common reasons in the game's words, the system's own only for rare ones.
PackFailure ReadFailure(int error);

// Reads level n of `file` (n of 1 or less reads the first level): nothing
// when the pack holds no level n, a failure when it cannot be opened or read
// (a folder, a device or a pipe is no pack, nor is a text in UTF-16). With
// `starts`, the reading starts at the last level start known before level n
// and notes the starts it passes.
Result<std::optional<Level>, PackFailure> ReadPackLevel(const std::filesystem::path& file, std::int16_t n,
                                                        LevelStarts* starts = nullptr);

}  // namespace quarzel

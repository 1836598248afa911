#pragma once

// The player's progress: for every level played, whether it was completed,
// the best time from its start to the exit, the best score gained in it,
// and the attempts at it and the deaths in it. A level is known by its
// pack's file name and the hash of its own lines, so that editing a level
// forgets its marks and moving a pack keeps them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "world/result.h"

namespace quarzel {

inline constexpr char kProgressFileName[] = "progress.txt";

struct LevelKey {
  std::string pack;  // the pack's file name, UTF-8
  std::uint64_t linesHash = 0;
  bool operator==(const LevelKey&) const = default;
  // Spelled out: the browser build's library has no three-way comparison of strings.
  bool operator<(const LevelKey& other) const {
    return pack != other.pack ? pack < other.pack : linesHash < other.linesHash;
  }
};

struct LevelProgress {
  bool completed = false;
  std::int64_t bestMs = 0;     // when completed
  std::int32_t bestScore = 0;  // when completed
  std::uint32_t attempts = 0;  // that ended at the exit or in a death
  std::uint32_t deaths = 0;
  bool operator==(const LevelProgress&) const = default;
};

using ProgressTable = std::map<LevelKey, LevelProgress>;

// How one attempt at a level ended.
struct AttemptEnd {
  bool completed = false;  // else the player died
  std::int64_t ms = 0;     // from the level's start
  std::int32_t scoreGained = 0;
};

// One line a level, tab-separated: pack, hash, completed, best time, best
// score, attempts, deaths, after a line that names the format.
std::string SerializeProgress(const ProgressTable& table);
// Lines that are no record of a level (a damaged file) are left out.
ProgressTable ParseProgress(std::string_view text);

// What the file holds; nothing when it is missing, damaged, or no ordinary
// file (a pipe, a folder).
ProgressTable ReadProgress(const std::filesystem::path& file);

// Adds the attempt to the level's record in the file, locked against other
// instances of the game for the whole read, change and write, and written
// atomically. Gives the level's record before and after; fails, with the
// reason, when the file cannot be written or something other than an
// ordinary file stands at its name.
Result<std::pair<LevelProgress, LevelProgress>> RecordAttempt(const std::filesystem::path& file, const LevelKey& level,
                                                              const AttemptEnd& end);

// The part of the record the attempt changes.
LevelProgress WithAttempt(LevelProgress record, const AttemptEnd& end);

}  // namespace quarzel

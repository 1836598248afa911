#pragma once

// A tape whose game was cut off (the program killed, the machine gone down)
// made playable from what its part file holds: the whole blocks up to the
// last whole step, and an end that claims those steps.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tape/tape_recorder.h"

namespace quarzel::tape {

struct SalvagedTape {
  // The part file's first `keptBytes` stay as they are; `tail` replaces the rest.
  std::size_t keptBytes = 0;
  std::string tail;
  TapeSummary summary;
  bool cut = true;  // false when the part file held a whole tape, its end included
};

// True for a tape of another format version than this game's: it is left
// as it is, for the game that wrote it.
bool IsOfOtherVersion(std::string_view part);

// What can be played of the bytes of a part file; nothing when they hold no
// whole step. The end claims how the game stood at the cut as a replay here
// finds it, on the pack found as a replay finds it (`programFolder` is the
// game's data folder); when the tape is of other rules, the pack is missing
// or changed, or the replay goes its own way, the state the tape began with.
std::optional<SalvagedTape> SalvageTape(std::string_view part, const std::filesystem::path& programFolder);

}  // namespace quarzel::tape

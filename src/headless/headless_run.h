#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "headless/input_script.h"
#include "world/result.h"

namespace quarzel::headless {

// How a headless run plays its pack.
struct RunSettings {
  std::optional<int> level;                            // loaded after the start, as the level chooser's OK does
  double seconds = 10;                                 // of the virtual clock
  std::uint32_t seed = 1;                              // of the amoeba's random source
  std::string name;                                    // what the name box answers
  std::string hiscores;                                // the folder of the hiscore tables; empty: a scratch folder
  std::vector<std::pair<double, std::string>> dumpAt;  // time and its text for the heading
};

// Starts a new game on `packPath` as at program start, plays `events` on the
// virtual clock and prints the sounds, the dialogs and the state blocks, the
// last headed "at end", to `out`. Fails before it plays, with the reason, when
// the pack, the current folder or the hiscores' folder cannot be had.
Result<> RunHeadless(const std::string& packPath, const RunSettings& settings, std::vector<ScriptEvent> events,
                     std::ostream& out);

// Whether the key script completes level `level` of `pack` headlessly: the
// exit is entered before the script's last key is a second old.
bool CompletesLevel(const std::string& script, int level, const std::filesystem::path& pack);

}  // namespace quarzel::headless

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "headless/input_script.h"
#include "world/result.h"
#include "world/world_state.h"

namespace quarzel::headless {

// How a headless run plays its pack.
struct RunSettings {
  std::optional<int> level;                            // loaded after the start, as the level chooser's OK does
  double seconds = 10;                                 // of the virtual clock
  std::uint32_t seed = 1;                              // of the amoeba's random source
  std::string name;                                    // what the name box answers
  std::string hiscores;                                // the folder of the hiscore tables; empty: a scratch folder
  std::vector<std::pair<double, std::string>> dumpAt;  // time and its text for the heading
  bool practice = false;                               // on a tape that the script may rewind
};

// Starts a new game on `packPath` as at program start, plays `events` on the
// virtual clock and prints the sounds, the dialogs and the state blocks, the
// last headed "at end", to `out`. Fails before it plays, with the reason, when
// the pack, the current folder or the hiscores' folder cannot be had, or the
// script rewinds a game that is not practice.
Result<> RunHeadless(const std::string& packPath, const RunSettings& settings, std::vector<ScriptEvent> events,
                     std::ostream& out);

// Shown the world as the play starts and after every pass it ran, with the
// seconds since the start; the passes it skips change nothing.
using PassWatch = std::function<void(const WorldState& world, double seconds)>;

// One level played headlessly with nothing printed.
struct LevelPlay {
  int level = 1;
  std::uint32_t seed = 1;
  double delay = 0;  // seconds by which every event comes later
  // How long it goes on; without it, until the last event is a second old.
  std::optional<double> seconds;
  std::vector<ScriptEvent> events;
};

// Whether the play entered the level's exit. Fails as RunHeadless does.
Result<bool> PlayLevel(const std::filesystem::path& pack, const LevelPlay& play, const PassWatch& watch = {});

// Whether the key script completes level `level` of `pack` headlessly: the
// exit is entered before the script's last key is a second old.
bool CompletesLevel(const std::string& script, int level, const std::filesystem::path& pack);

// The tape of a game of `pack` from its start, played on the key script with
// the amoeba's seed `seed` until the script's last key is a second old: a
// tape the replay window plays as if the player had pressed the keys. Fails
// with the reason when the pack or the script cannot be read.
Result<std::string> RecordKeyScript(const std::string& script, const std::filesystem::path& pack, std::uint32_t seed);

}  // namespace quarzel::headless

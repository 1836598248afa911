#pragma once

// What the tapes tell of the player's play: per pack and level, the attempts,
// the completions, the best time and the deaths by what killed the player.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "rules/rules_game.h"
#include "tape/tape_reader.h"

namespace quarzel::tape {

struct LevelStats {
  std::uint32_t attempts = 0;  // loads of the level
  std::uint32_t completions = 0;
  std::optional<std::int64_t> bestMs;  // from the first pass after the load to the exit
  std::uint32_t deaths = 0;
  std::array<std::uint32_t, kDeathCauseCount> causes{};  // by DeathCause
};

// By the pack's file name and the level's number.
using TapeStats = std::map<std::pair<std::string, std::int16_t>, LevelStats>;

// Plays `tape` at full speed, without a sound or a dialog, on the pack its
// start names, and adds what happened in it, as far as it plays in step. A
// level's record adds nothing: its game's tape holds it too.
void AddToStats(const Tape& tape, TapeStats& stats);

// One line a level, each pack's after a line "pack NAME":
//   level 3 attempts 7 completions 2 best 41.270 deaths 5 boulder 2 crystal 0
//   crawler 1 butterfly 0 explosion 1 arrow 0 restart 1
// ("best -" before the first completion); only the pack named `pack` when given.
std::string StatsLines(const TapeStats& stats, const std::optional<std::string>& pack = std::nullopt);

}  // namespace quarzel::tape

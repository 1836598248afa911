#pragma once

// A tape of a whole game played at full speed on the runner's ports, and the
// key script of an attempt on it that completed a level.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/game.h"
#include "headless/headless_ports.h"
#include "headless/solution_watch.h"
#include "tape/tape_player.h"
#include "world/result.h"

namespace quarzel::headless {

// Plays `tape`, whose pack path names the pack to read, with its sounds and
// dialogs logged to `log`; with a level to watch, on ports that keep the
// attempt that completes it.
class TapeReplay {
 public:
  TapeReplay(const tape::Tape& tape, std::ostream& log, std::optional<int> watchedLevel);
  TapeReplay(const TapeReplay&) = delete;
  TapeReplay& operator=(const TapeReplay&) = delete;

  // Plays the tape to its end, or to where the game goes out of step with it.
  void Play();

  const Game& PlayedGame() const { return game_; }
  const tape::TapePlayer& Player() const { return player_; }
  const SolutionWatch& Watch() const { return watch_; }

 private:
  VirtualClock logTime_;  // tape time since its start, for the sound lines
  BlankCanvas canvas_;
  LoggingSound sound_;
  CommandLineUi ui_;
  tape::TapePlayer player_;
  SolutionWatch watch_;
  Game game_;
};

// The key script of the attempt the watch kept; fails with the reason when no
// attempt completed `level` or its moves make no script.
Result<std::string> SolutionScript(const SolutionWatch& watch, int level);

// The key script of the attempt on the tape at `tapeFile` that completed level
// `level` of `pack`, once it completes the level headlessly too; nothing when
// the tape cannot be read, was recorded with other rules or on another pack,
// or holds no such attempt.
std::optional<std::string> ProvenSolution(const std::filesystem::path& tapeFile, int level,
                                          const std::filesystem::path& pack);

}  // namespace quarzel::headless

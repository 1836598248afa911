#pragma once

// A game on quiet ports for the benchmarks: a virtual clock, held keys, a
// silent sound device with sound switched on (so every sound request pays
// what it pays in the game), dialogs that answer nothing, and a canvas of
// the caller's choice.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "quiet_ports.h"
#include "headless/headless_ports.h"

namespace quarzel::bench {

// Writes the stress pack once per process into a temporary folder and
// returns its path.
const std::filesystem::path& StressPackFile();

// The folder holding sprites/ (the build's copy of the assets), or
// QUARZEL_ASSETS when set.
std::filesystem::path AssetsFolder();

// Everything a task reads and writes between passes, to put a level back
// exactly as it was before a timed run.
struct GameSnapshot {
  WorldState world;
  TaskStamps stamps;
  PlayfieldView view;
};

class BenchGame {
 public:
  // `canvas` must outlive the game.
  explicit BenchGame(Canvas& canvas, std::uint32_t seed = 1);

  // Loads level 1 of the stress pack.
  void LoadStress();

  GameSnapshot Snapshot() const { return {game.world, game.stamps, game.view}; }
  void Restore(const GameSnapshot& s);

  VirtualClock clock;
  HeldKeys keys;
  SilentSound sound;
  QuietUi ui;
  headless::MersenneRandom random;
  NoHiscores hiscores;
  Game game;
};

}  // namespace quarzel::bench

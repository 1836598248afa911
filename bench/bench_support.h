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
#include "sim/sim_ports.h"

namespace quarzel::bench {

class HeldKeys : public KeyState {
 public:
  bool Query(Key key) override { return down[static_cast<std::size_t>(key)]; }
  std::array<bool, 5> down{};
};

class SilentSound : public SoundDevice {
 public:
  void Play(const std::filesystem::path&) override {}
};

class QuietUi : public Ui {
 public:
  void SetCaption(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
  void ShowMessage(const std::string&, const std::string&) override {}
  std::string AskText(const std::string&, const std::string&) override { return {}; }
  void ShowHiscores(const HiscoreTable&) override {}
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override { return std::nullopt; }
  PackChoice ChoosePack(const std::vector<std::string>&) override { return {}; }
  void ShowAbout() override {}
  std::optional<std::string> OpenInEditor(const std::filesystem::path&) override { return std::nullopt; }
};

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

  sim::VirtualClock clock;
  HeldKeys keys;
  SilentSound sound;
  QuietUi ui;
  sim::MersenneRandom random;
  Game game;
};

}  // namespace quarzel::bench

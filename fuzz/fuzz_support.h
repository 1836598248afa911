#pragma once

// What every fuzz target shares: a scratch folder for the files the game
// reads, a game on the headless runner's ports, and checks of the promises
// the core makes about the world it leaves behind.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/game.h"
#include "persist/hiscores.h"
#include "headless/headless_ports.h"

namespace quarzel::fuzz {

// Stops the run with a finding when `condition` does not hold.
void Check(bool condition, const char* what);

// A scratch folder of this process's own, removed when it exits.
const std::filesystem::path& ScratchPath();

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// The whole file; nothing when it cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& file);

// Checks that every draw names a frame its strip has.
class CheckingCanvas : public Canvas {
 public:
  void ResetPlayfield(int widthPx, int heightPx) override;
  void DrawSprite(int strip, int frame, int x, int y) override;
  void Refresh() override {}

  int width = 0;
  int height = 0;
};

// The headless runner's dialogs, keeping the last hiscore table shown.
class RecordingUi : public headless::CommandLineUi {
 public:
  using CommandLineUi::CommandLineUi;
  void ShowHiscores(const HiscoreTable& table) override {
    shown = table;
    CommandLineUi::ShowHiscores(table);
  }

  std::optional<HiscoreTable> shown;
};

// A game on the headless runner's ports, printing nowhere, with its program
// folder in the scratch folder.
struct FuzzGame {
  explicit FuzzGame(std::string name = {});

  std::ostream sink{nullptr};
  VirtualClock clock;
  headless::ScriptedKeys keys;
  CheckingCanvas canvas;
  headless::LoggingSound sound{sink, clock};
  RecordingUi ui;
  headless::MersenneRandom random{1};
  HiscoreFiles hiscores;
  Game game;
};

// The world between two tasks: no level (0 x 0), or a size within the limits
// whose cells hold drawable codes or the arrow markers that an arrow pass may
// leave after a kill, and enemy headings along one axis at most.
void CheckWorld(const Game& game);

// What the game does keeps it in a state a tape may start from, as the tape
// reader checks one. Costs some milliseconds: for the end of a run.
void CheckStartable(const Game& game);

// After a load: the state says whether a level came, the playfield matches
// its size, and every text is UTF-8.
void CheckLoaded(const FuzzGame& fuzzGame);

}  // namespace quarzel::fuzz

#pragma once

// Fakes of the ports and small caves drawn in the level alphabet, for tests
// of the core.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/key_latch.h"
#include "persist/hiscores.h"
#include "persist/hiscore_table.h"
#include "scratch_folder.h"

namespace quarzel::testing {

struct SpriteDraw {
  int strip;
  int frame;
  int x;
  int y;
  bool operator==(const SpriteDraw&) const = default;
};

class RecordingCanvas : public Canvas {
 public:
  void ResetPlayfield(int widthPx, int heightPx) override {
    width = widthPx;
    height = heightPx;
    ++resets;
  }
  void DrawSprite(int strip, int frame, int x, int y) override { draws.push_back({strip, frame, x, y}); }
  void Refresh() override { ++refreshes; }

  int width = 0;
  int height = 0;
  int resets = 0;
  int refreshes = 0;
  std::vector<SpriteDraw> draws;
};

class RecordingSound : public SoundDevice {
 public:
  void Requested(Sound sound) override { requests.emplace_back(FileName(sound)); }
  void Play(Sound, const std::filesystem::path& file) override {
    ++plays;
    lastPlayed = &file;
  }
  std::vector<std::string> requests;
  int plays = 0;
  const std::filesystem::path* lastPlayed = nullptr;  // the game keeps its sound paths
};

class ScriptedUi : public UiShows, public UiAsks {
 public:
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowStatus(const std::string& line) override { statusLines.push_back(line); }
  // What the player would read, in Russian.
  void ShowMessage(MessageId title, const Message& text) override {
    messages.push_back(std::string(RussianText(title)) + ": " + InRussian(text));
  }
  std::string AskText(MessageId title, MessageId) override {
    asked.emplace_back(RussianText(title));
    return answer;
  }
  void ShowHiscores(const HiscoreTable& table) override;
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override { return levelChoice; }
  PackChoice ChoosePack(const std::vector<std::string>& packs) override {
    offeredPacks = packs;
    return packChoice;
  }
  void ShowAbout() override { ++aboutShown; }
  Result<> OpenInEditor(const std::filesystem::path& file) override {
    editedFiles.push_back(file);
    return editorAnswer;
  }

  std::string caption;
  std::vector<std::string> statusLines;
  std::vector<std::string> messages;
  std::vector<std::string> asked;
  std::string answer;
  std::vector<std::vector<std::pair<std::string, std::int32_t>>> hiscoresShown;
  std::optional<std::int16_t> levelChoice;
  PackChoice packChoice;
  std::vector<std::string> offeredPacks;
  int aboutShown = 0;
  std::vector<std::filesystem::path> editedFiles;
  Result<> editorAnswer = Done();
};

using FakeKeys = KeyLatch;

class FakeClock : public Clock {
 public:
  double Now() override { return now; }
  double now = 1000.0;
};

// Returns the queued values in turn, then 0.5 (which never grows an amoeba).
class QueuedRandom : public Random {
 public:
  double NextUnit() override {
    ++draws;
    if (values.empty()) return 0.5;
    const double v = values.front();
    values.pop_front();
    return v;
  }
  std::deque<double> values;
  int draws = 0;
};

// The cell of a character of the headless runner's dump alphabet.
TileKind TileForDumpChar(char c);

// Why a test of read-only folders cannot run as root, who may write anyway.
inline constexpr char kRunAsUser[] =
    "permissions do not bind this user (root); the test robust.read_only_as_user runs it as an unprivileged user";

// Runs `write` with files limited to `bytes`: a longer write fails part way,
// as on a full disk.
void OnAFullDisk(std::uintmax_t bytes, const std::function<void()>& write);

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// The text of a pack: the lines, each ended by CR LF as the game writes them.
std::string PackText(const std::vector<std::string>& lines);

// A game on fakes, with its program folder in a fresh temporary directory.
class TestGame {
 public:
  TestGame();

  Game& operator*() { return *game; }
  Game* operator->() { return game.get(); }

  // Writes a file into the program folder and returns its path.
  std::filesystem::path WriteFile(const std::string& name, const std::string& content);

  // Puts a cave drawn in the alphabet of the headless runner's dump (the
  // level letters in lower case, plus E open exit, & debris, M active magic
  // wall) straight into the world: row i of
  // the picture is row i + 1 of the level, its size is the picture's size
  // (no filling up to 22 x 17), every cell around it is SteelWall and the
  // player stands on the last '*'. Enemy headings start at (0, 0).
  void SetCave(std::initializer_list<std::string> rows);
  // The same for a picture kept in a table of cases.
  void SetCave(const std::vector<std::string>& rows);

  // The cave in the same alphabet, with '?' for a pass marker.
  std::vector<std::string> Cave() const;

  RecordingCanvas canvas;
  RecordingSound sound;
  ScriptedUi ui;
  FakeKeys keys;
  FakeClock clock;
  QueuedRandom random;
  HiscoreFiles hiscores;
  ScratchFolder scratch = MakeScratchFolder();
  std::filesystem::path folder = scratch.Path();
  std::unique_ptr<Game> game;
};

// What one run of quarzel-sim's command line printed and returned.
struct SimRun {
  int status;
  std::string out;
  std::string err;
};
SimRun RunSim(const std::vector<std::string>& args);

}  // namespace quarzel::testing

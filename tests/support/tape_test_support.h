#pragma once

// A game recorded on tape through scripted ports, and its replay, each
// logging what the game showed and played, in order.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "headless/headless_ports.h"
#include "tape/tape_player.h"
#include "tape/tape_recorder.h"
#include "test_support.h"

namespace quarzel::testing {

// Canvas, sound and dialogs in one, writing a line for every draw, sound,
// status line, message and table shown. Captions are left out: a replay sets
// the recorded one when it starts. `whileOpen`, when set, runs inside every
// dialog, as the window system's events do inside a modal one; `clockToRead`,
// when set, is read at every cell drawn, as a game that looks at the clock
// more often would.
class ShowLog : public Canvas, public SoundDevice, public UiShows, public UiAsks {
 public:
  void ResetPlayfield(int widthPx, int heightPx) override;
  void DrawSprite(int strip, int frame, int x, int y) override;
  void Refresh() override { text += "F\n"; }
  void Requested(Sound sound) override;
  void Play(Sound, const std::filesystem::path&) override {}
  void SetCaption(const std::string&) override {}
  void ShowStatus(const std::string& line) override { text += "status " + line + "\n"; }
  void ShowMessage(MessageId title, const Message& body) override;
  std::string AskText(MessageId, MessageId) override;
  void ShowHiscores(const HiscoreTable& table) override;
  std::optional<std::int16_t> ChooseLevel(const std::string&, std::int16_t) override;
  PackChoice ChoosePack(const std::vector<std::string>&) override;
  void ShowAbout() override { Open(); }
  Result<> OpenInEditor(const std::filesystem::path&) override { return Done(); }

  std::function<void()> whileOpen;
  Clock* clockToRead = nullptr;
  int dialogsOpened = 0;
  std::string text;
  std::string name = "Игрок";
  std::optional<std::int16_t> levelChoice;
  PackChoice packChoice;
  std::vector<HiscoreTable> tables;  // every table shown, in turn

 private:
  void Open();
};

// Keeps every tape in memory with the stretch of the log it covers and the
// state of the game when it ended.
class MemoryShelf : public tape::TapeShelf {
 public:
  struct Kept {
    std::string bytes;
    tape::TapeSummary summary;
    std::size_t logBegin = 0;
    std::size_t logEnd = 0;
    std::string endState;
  };
  explicit MemoryShelf(const std::string& log) : log_(log) {}
  void Begin(const std::string& packPath) override;
  void Append(std::string_view bytes) override { tapes.back().bytes += bytes; }
  void Truncate(std::size_t bytes) override { tapes.back().bytes.resize(bytes); }
  void Finish(const tape::TapeSummary& summary) override;
  std::string Written() const override { return tapes.back().bytes; }
  void KeepRecord(const tape::RecordSummary& summary, std::string_view bytes) override {
    records.emplace_back(summary, std::string(bytes));
  }

  const Game* game = nullptr;
  std::vector<Kept> tapes;
  std::vector<std::pair<tape::RecordSummary, std::string>> records;  // in the order kept

 private:
  const std::string& log_;
};

// The state a snapshot holds, as bytes to compare.
std::string StateOf(const Game& game);

// A game in `folder` on a recorder, with a clock set by hand and keys
// pressed by script.
class RecordedSession {
 public:
  explicit RecordedSession(const std::filesystem::path& folder);

  // The game starts on PACK (a file of the folder) and its tape begins.
  void Start(const std::string& pack);
  // A pass at `seconds`; returns the platform clock's time to wake for the next.
  double Pass(double seconds);
  // Passes every `step` seconds up to `seconds`, holding random arrow keys
  // (or none) chosen by `keySeed` for random parts of each 0.4 s.
  void PlayRandomly(double from, double seconds, double step, std::uint32_t keySeed);
  void Menu(MenuCommand command) { recorder.RunMenuCommand(game, command); }
  void Stop() { recorder.Stop(game); }
  const std::string& Tape(std::size_t i) const { return shelf.tapes.at(i).bytes; }

  ShowLog show;
  FakeClock clock;
  headless::ScriptedKeys keys;
  HiscoreFiles hiscores;
  MemoryShelf shelf{show.text};
  std::uint32_t seeds = 0;
  tape::TapeRecorder recorder;
  Game game;
};

struct Replayed {
  bool read = false;
  std::string error;
  std::string log;
  std::string endState;
  bool inStep = false;
  bool practice = false;  // the game played in practice at the end
  tape::GameResult result;
};

// Plays tape bytes on a game with the program folder `folder`, reading the
// clock at every cell drawn when `readsClockOften`.
Replayed Replay(const std::string& bytes, const std::filesystem::path& folder, bool readsClockOften = false);

// Two levels: walk right into the open exit; the second has a crystal.
inline constexpr char kTwoLevels[] = "#####\r\n#*  e#\r\n#####\r\n\r\n######\r\n#*7 e#\r\n######\r\n\r\n";

// Holds Right for `seconds` from `from`, a pass every 10 ms.
void WalkRight(RecordedSession& s, double from, double seconds);

// A tape, its header (magic, version, length and header record) and its
// token stream.
struct TapeParts {
  std::string bytes;
  std::string header;
  std::string stream;
};

// The tape of a short walk on kTwoLevels, a file two.quarzel of `folder`.
TapeParts ShortTape(const std::filesystem::path& folder);

// A token stream in blocks as the recorder frames them.
std::string Framed(const std::string& stream);

// The bytes of a tape as read, written anew: its header as the recorder
// writes one, its stream in blocks.
std::string TapeBytes(const tape::Tape& tape);

// The tape with the state it starts from changed by `edit`.
std::string WithStart(const std::string& bytes, const std::function<void(tape::GameSnapshot&)>& edit);

}  // namespace quarzel::testing

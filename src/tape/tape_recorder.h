#pragma once

// Records every game on a tape: decorators of the input ports note what the
// core reads, in order, while the recorder marks the steps of the main loop
// (passes and menu commands) and where one game ends and the next begins.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/menu_commands.h"
#include "core/ports.h"
#include "tape/tape_random.h"
#include "tape/tape_steps.h"

namespace quarzel::tape {

struct TapeSummary {
  std::string packPath;  // as the game held it when the tape began
  GameResult result;
  bool enteredHiscores = false;  // the game ended with a name asked for the table
};

// Where the tapes go, one after the other.
class TapeShelf {
 public:
  virtual ~TapeShelf() = default;
  virtual void Begin(const std::string& packPath) = 0;
  // The next bytes of the tape begun last, in blocks of bounded size.
  virtual void Append(std::string_view bytes) = 0;
  virtual void Finish(const TapeSummary& summary) = 0;
  // What the tape begun last holds so far.
  virtual std::string Written() const = 0;
};

// The frame before a block's bytes: their count and their checksum.
std::array<char, 8> BlockFrame(std::string_view payload);

class TapeRecorder {
 public:
  // `clock`, `keys`, `shows` and `asks` are the platform's; `newSeed` gives
  // each game's random source a seed of its own.
  TapeRecorder(Clock& clock, KeyState& keys, UiShows& shows, UiAsks& asks, TapeShelf& shelf, std::string gameVersion,
               std::function<std::uint32_t()> newSeed);
  TapeRecorder(const TapeRecorder&) = delete;
  TapeRecorder& operator=(const TapeRecorder&) = delete;

  // The ports to build the game on, around the platform's canvas and sound.
  Ports PortsWith(Canvas& canvas, SoundDevice& sound);

  // Begins the first tape, after start-up has loaded the first level.
  void Start(Game& game);
  // A pass of the main loop, recorded; returns the time to wake for the next.
  double RunPass(Game& game);
  void RunMenuCommand(Game& game, MenuCommand command);
  // The game is quitting: the tape ends here.
  void Stop(Game& game);

  // The tape under way as if it ended now, a tape of its own to play.
  std::string TapeSoFar(const Game& game) const;
  // The step of that tape in whose course the level played now was loaded.
  std::uint64_t AttemptStep() const { return attemptStep_; }

  // While held, the game's clock stands still: time spent outside the game,
  // watching its tape, does not count.
  void HoldClock() { clock_.Hold(); }
  void ResumeClock() { clock_.Resume(); }

 private:
  class RecordingClock : public Clock {
   public:
    RecordingClock(TapeRecorder& r, Clock& inner) : r_(r), inner_(inner) {}
    // Whole milliseconds, never before the previous reading: the game needs
    // no finer time, and a tape stores them in a byte or two.
    double Now() override;
    void Hold() { heldAt_ = inner_.Now(); }
    void Resume() { held_ += inner_.Now() - heldAt_; }

   private:
    TapeRecorder& r_;
    Clock& inner_;
    std::int64_t lastMs_ = 0;
    double heldAt_ = 0;
    double held_ = 0;  // seconds the clock has stood still
  };
  // Notes each load of a level, which begins an attempt at it.
  class RecordingCanvas : public Canvas {
   public:
    explicit RecordingCanvas(TapeRecorder& r) : r_(r) {}
    void ResetPlayfield(int widthPx, int heightPx) override;
    void DrawSprite(int strip, int frame, int x, int y) override { r_.canvas_->DrawSprite(strip, frame, x, y); }
    void Refresh() override { r_.canvas_->Refresh(); }

   private:
    TapeRecorder& r_;
  };
  class RecordingKeys : public KeyState {
   public:
    RecordingKeys(TapeRecorder& r, KeyState& inner) : r_(r), inner_(inner) {}
    bool Query(Key key) override;

   private:
    TapeRecorder& r_;
    KeyState& inner_;
  };
  class RecordingUi : public UiShows, public UiAsks {
   public:
    RecordingUi(TapeRecorder& r, UiShows& shows, UiAsks& asks) : r_(r), shows_(shows), asks_(asks) {}
    void SetCaption(const std::string& caption) override { shows_.SetCaption(caption); }
    void ShowStatus(const std::string& line) override { shows_.ShowStatus(line); }
    void ShowMessage(MessageId title, const Message& text) override { shows_.ShowMessage(title, text); }
    std::string AskText(MessageId title, MessageId text) override;
    void ShowHiscores(const HiscoreTable& table) override;
    std::optional<std::int16_t> ChooseLevel(const std::string& packFile, std::int16_t levelNumber) override;
    PackChoice ChoosePack(const std::vector<std::string>& packFiles) override;
    void ShowAbout() override { shows_.ShowAbout(); }
    Result<> OpenInEditor(const std::filesystem::path& file) override;

   private:
    TapeRecorder& r_;
    UiShows& shows_;
    UiAsks& asks_;
  };

  void BeginTape(Game& game);
  void EndTape(const GameResult& result);
  void BeginStep(std::uint8_t stepToken);
  void AfterStep(Game& game);
  void NoteTime(std::int64_t ms);
  void NoteKey(Key key, bool pressed);
  void Put(std::uint8_t byte) { out_->push_back(static_cast<char>(byte)); }
  void PutRun(std::uint8_t kind);
  void FlushRun();
  std::uint8_t RunByte() const;
  void WriteBlock();
  void WriteFrame(std::string_view payload);
  void PutEnd(const GameResult& result, std::string& out) const;

  RecordingClock clock_;
  RecordingKeys keys_;
  RecordingCanvas recordingCanvas_{*this};
  Canvas* canvas_ = nullptr;  // the platform's
  RecordingUi ui_;
  TapeRandom random_;
  TapeShelf& shelf_;
  std::string gameVersion_;
  std::string packPath_;  // of the tape under way
  std::function<std::uint32_t()> newSeed_;
  const Game* game_ = nullptr;

  bool recording_ = false;
  std::string block_;   // passes write here, reserved once
  std::string staged_;  // a menu command's step, kept back until it is known not to end the game
  std::string* out_ = &block_;
  std::uint8_t runToken_ = 0;  // the kind of readings the pending run repeats, 0 for none
  int runLength_ = 0;
  bool hasTime_ = false;
  std::int64_t lastMs_ = 0;
  std::int64_t lastChecksumMs_ = 0;
  std::uint64_t steps_ = 0;
  std::uint64_t attemptStep_ = 0;
  bool hiscoresCommand_ = false;
  bool newPackChosen_ = false;
  bool enteredHiscores_ = false;
  std::optional<GameResult> ended_;
};

}  // namespace quarzel::tape

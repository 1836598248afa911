#pragma once

// Records every game on a tape: decorators of the input ports note what the
// core reads, in order, while the recorder marks the steps of the main loop
// (passes and menu commands), reads the clock for each, and marks where one
// game ends and the next begins.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "app/menu_commands.h"
#include "core/ports.h"
#include "tape/practice_rewind.h"
#include "tape/tape_format.h"
#include "tape/tape_random.h"
#include "tape/tape_steps.h"

namespace quarzel::tape {

struct TapeSummary {
  std::string packPath;  // as the game held it when the tape began
  GameResult result;
  bool enteredHiscores = false;  // the game ended with a name asked for the table
  bool practice = false;         // the game was played in practice
};

// A level's record tape: the attempt that completed it in its best time.
struct RecordSummary {
  std::string packPath;
  std::int16_t levelNumber = 0;
  std::uint64_t linesHash = 0;  // of the level, as the player's progress knows it
};

// Where the tapes go, one after the other.
class TapeShelf {
 public:
  virtual ~TapeShelf() = default;
  virtual void Begin(const std::string& packPath) = 0;
  // The next bytes of the tape begun last, in blocks of bounded size.
  virtual void Append(std::string_view bytes) = 0;
  // Cuts the tape begun last back to its first `bytes` bytes.
  virtual void Truncate(std::size_t bytes) = 0;
  virtual void Finish(const TapeSummary& summary) = 0;
  // What the tape begun last holds so far.
  virtual std::string Written() const = 0;
  // Keeps a level's record tape, in place of the one before; a shelf that
  // keeps no records lets it go.
  virtual void KeepRecord(const RecordSummary& /*summary*/, std::string_view /*bytes*/) {}
};

// The frame before a block's bytes: their count and their checksum.
std::array<char, 8> BlockFrame(std::string_view payload);
// A stream of tokens as the blocks of a tape: each at most `blockBytes`
// long, behind its frame.
std::string FramedBlocks(std::string_view stream, std::size_t blockBytes);

class TapeRecorder {
 public:
  // `clock`, `keys`, `shows`, `asks` and `hiscores` are the platform's;
  // `newSeed` gives each game's random source a seed of its own.
  TapeRecorder(Clock& clock, KeyState& keys, UiShows& shows, UiAsks& asks, HiscoreStore& hiscores, TapeShelf& shelf,
               std::string gameVersion,
               std::function<std::uint32_t()> newSeed);
  TapeRecorder(const TapeRecorder&) = delete;
  TapeRecorder& operator=(const TapeRecorder&) = delete;

  // The ports to build the game on, around the platform's canvas and sound.
  Ports PortsWith(Canvas& canvas, SoundDevice& sound);

  // Begins the first tape, after start-up has loaded the first level.
  void Start(Game& game);
  // Every game begins in practice; otherwise a game's practice, switched on
  // with the Practice command, ends with it.
  void PractiseEveryGame() { practiseEveryGame_ = true; }
  // A pass of the main loop, recorded; returns the time to wake for the
  // next as a reading of the platform's clock, which does not stand still
  // while the game's is held.
  double RunPass(Game& game);
  void RunMenuCommand(Game& game, MenuCommand command);
  // The game is quitting: the tape ends here, or, when the game quits from
  // inside a dialog of a step, where that step began, since the rest of it
  // runs after the end. From then on nothing is recorded; steps still run.
  void Stop(Game& game);

  // The tape under way as if it ended now, a tape of its own to play.
  std::string TapeSoFar(const Game& game) const;
  // The step of that tape in whose course the level played now was loaded.
  std::uint64_t AttemptStep() const { return attemptStep_; }

  // In practice, between steps: puts the game back to where it stood
  // `seconds` of tape time ago, or as far back as practice goes, played
  // again from the tape; the tape forgets the steps after, and the game's
  // clock goes on from there. False when there is nothing to go back to.
  bool Rewind(Game& game, double seconds);

  // While held, the game's clock stands still: time spent outside the game,
  // watching its tape, does not count.
  void HoldClock() { clock_.Hold(); }
  void ResumeClock() { clock_.Resume(); }

 private:
  // The game's clock: the platform's, read once as each step begins, and
  // the same reading all through the step, however often the game looks.
  // Whole milliseconds, never before the previous reading: the game needs no
  // finer time, and a tape stores a step's reading in a byte or two.
  class StepClock : public Clock {
   public:
    explicit StepClock(Clock& inner) : inner_(inner) {}
    double Now() override { return static_cast<double>(ms_) / 1000.0; }
    // Reads the platform's clock for the step that begins.
    std::int64_t Advance();
    void Hold() { heldAt_ = inner_.Now(); }
    void Resume() { held_ += inner_.Now() - heldAt_; }
    // Reads `ms` again from now on, and from there on as time goes.
    void RewindTo(std::int64_t ms);
    // A reading of this clock as the platform's clock gives it.
    double OnPlatformClock(double seconds) const { return seconds + held_; }

   private:
    Clock& inner_;
    std::int64_t ms_ = 0;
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
  class RecordingHiscores : public HiscoreStore {
   public:
    RecordingHiscores(TapeRecorder& r, HiscoreStore& inner) : r_(r), inner_(inner) {}
    HiscoreTable Read(const std::filesystem::path& file) override;
    bool Enter(const std::filesystem::path& file, const HiscoreEntry& result, HiscoreTable& table) override;

   private:
    TapeRecorder& r_;
    HiscoreStore& inner_;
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

  // A block written while the player practises: where it ends in the
  // stream kept since practice began, and on the shelf.
  struct WrittenBlock {
    std::size_t streamEnd = 0;
    std::size_t shelfEnd = 0;
  };

  // Where the step under way began on tape, and the game then.
  struct StepStart {
    std::size_t blockBytes = 0;
    GameResult result;
    bool enteredHiscores = false;
  };

  void BeginTape(Game& game);
  // Keeps what a rewind needs while the game is practice: the stream, and
  // the game each second.
  void NoteCheckpoint(const Game& game);
  // The tape forgets the stream from `streamAt` (since practice began) on.
  void CutStreamAt(std::size_t streamAt);
  // The attempt under way completed its level in the best time yet: the
  // stretch of tape from its start is kept as the level's record.
  // `exitChecked`: the tape checks the world after the exit step already.
  void KeepRecord(const Game& game, const NewBestTime& best, bool exitChecked);
  std::size_t StreamAt() const { return streamBytes_ + block_.size(); }
  void AppendToShelf(std::string_view bytes);
  void EndTape(const GameResult& result);
  void EndTapeBeforeStep();
  // A pass, or the menu command `command`.
  void BeginStep(const Game& game, std::optional<MenuCommand> command = std::nullopt);
  void AfterStep(Game& game);
  template <typename Write>
  void NoteAnswer(std::uint8_t answerToken, Write write);
  void NoteTime(std::int64_t ms);
  void NoteKey(Key key, bool pressed);
  void NoteTable(HiscoreRead how, const HiscoreTable& table);
  void Put(std::uint8_t byte) { out_->push_back(static_cast<char>(byte)); }
  void FlushRun();
  std::uint8_t RunByte() const;
  void WriteBlock();
  void WriteFrame(std::string_view payload);

  StepClock clock_;
  RecordingKeys keys_;
  RecordingCanvas recordingCanvas_{*this};
  Canvas* canvas_ = nullptr;  // the platform's
  RecordingUi ui_;
  RecordingHiscores hiscores_;
  TapeRandom random_;
  TapeShelf& shelf_;
  std::string gameVersion_;
  std::string packPath_;  // of the tape under way
  std::function<std::uint32_t()> newSeed_;
  const Game* game_ = nullptr;

  bool recording_ = false;
  bool stopped_ = false;                // for good: the game is quitting
  std::optional<StepStart> stepStart_;  // while a step runs

  std::string block_;   // passes write here, reserved once
  std::string staged_;  // a menu command's step, kept back until it is known not to end the game
  std::string* out_ = &block_;
  int runLength_ = 0;  // key queries answered "not pressed" not yet written
  bool hasTime_ = false;
  std::int64_t lastMs_ = 0;
  std::int64_t lastChecksumMs_ = 0;
  std::uint64_t steps_ = 0;
  std::uint64_t attemptStep_ = 0;
  bool hiscoresCommand_ = false;
  bool newPackChosen_ = false;
  bool enteredHiscores_ = false;
  std::optional<GameResult> ended_;

  // Where the attempt under way began: the game as it stood after the step
  // that loaded its level, and the tape then.
  struct AttemptStart {
    GameSnapshot snapshot;
    std::uint64_t draws = 0;
    std::size_t streamAt = 0;
    std::int64_t ms = 0;
    std::uint64_t steps = 0;
  };
  std::optional<AttemptStart> attemptStart_;
  std::uint64_t packHash_ = 0;  // of the tape under way
  std::uint32_t seed_ = 0;
  std::size_t streamBytes_ = 0;  // of the blocks written
  std::size_t shelfBytes_ = 0;   // of the tape under way
  bool practiseEveryGame_ = false;
  bool practising_ = false;
  std::string practiceStream_;  // the stream of the blocks written since practice began
  std::size_t practiceShelfStart_ = 0;
  std::vector<WrittenBlock> practiceBlocks_;
  std::vector<Checkpoint> checkpoints_;
};

}  // namespace quarzel::tape

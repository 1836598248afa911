#pragma once

// Plays a tape: implementations of the input ports hand the core, in order,
// what it read when the tape was recorded, and the player runs the recorded
// steps of the main loop. A core that asks for something other than what
// the tape holds next, or a world whose checksum differs, puts the replay
// out of step, and it stops there.

#include <cstdint>
#include <optional>
#include <string>

#include "app/game.h"
#include "tape/tape_random.h"
#include "tape/tape_reader.h"
#include "tape/tape_steps.h"
#include "tape/tape_tokens.h"

namespace quarzel::tape {

// Draws the world of a game just put into a snapshot's state, as the game
// that took it last drew it, and shows it.
void DrawAsTaken(Game& game);

class TapePlayer {
 public:
  // `display` shows what the game shows: captions, the status, messages and
  // hiscore tables. The tape must outlive the player.
  TapePlayer(const Tape& tape, UiShows& display);
  TapePlayer(const TapePlayer&) = delete;
  TapePlayer& operator=(const TapePlayer&) = delete;

  // The ports to build the game on, around the platform's canvas and sound.
  Ports PortsWith(Canvas& canvas, SoundDevice& sound) {
    return Ports{canvas, sound, ui_, ui_, keys_, clock_, random_, hiscores_};
  }

  // Puts a game built on PortsWith into the tape's starting state and draws
  // it; the game writes no files while the tape plays.
  void Start(Game& game);
  // Plays the next step; false once the tape has ended or gone out of step.
  bool Step(Game& game);
  // Before Start: the tape's stream goes on from a step read at `ms`, with
  // the random source as it stood then, instead of beginning a game.
  void Resume(std::int64_t ms, const TapeRandom& random) {
    startMs_ = ms_ = ms;
    random_ = random;
  }
  const TapeRandom& Random() const { return random_; }
  // Where the next token begins in the tape's stream.
  std::size_t StreamOffset() const { return cursor_.Offset(); }

  // Milliseconds of tape time: the first reading, the latest one, and the
  // reading of the next step (the latest when there is none).
  std::int64_t StartMs() const { return startMs_; }
  std::int64_t NowMs() const { return ms_; }
  std::int64_t NextStepMs() const;

  std::uint64_t StepsPlayed() const { return steps_; }
  bool Done() const { return done_; }
  // Played to its end with every reading and checksum as recorded.
  bool InStep() const { return done_ && !diverged_; }
  bool Diverged() const { return diverged_; }
  // How the game ended, as far as it was played.
  GameResult Result() const { return result_; }

 private:
  // The reading of the step under way, as the recording game saw it.
  class PlaybackClock : public Clock {
   public:
    explicit PlaybackClock(TapePlayer& p) : p_(p) {}
    double Now() override { return static_cast<double>(p_.ms_) / 1000.0; }

   private:
    TapePlayer& p_;
  };
  class PlaybackKeys : public KeyState {
   public:
    explicit PlaybackKeys(TapePlayer& p) : p_(p) {}
    bool Query(Key key) override;

   private:
    TapePlayer& p_;
  };
  // The tables the recording game read; no file is read or written.
  class PlaybackHiscores : public HiscoreStore {
   public:
    explicit PlaybackHiscores(TapePlayer& p) : p_(p) {}
    HiscoreTable Read(const std::filesystem::path& file) override;
    bool Enter(const std::filesystem::path& file, const HiscoreEntry& result, HiscoreTable& table) override;

   private:
    TapePlayer& p_;
  };
  class PlaybackUi : public UiShows, public UiAsks {
   public:
    PlaybackUi(TapePlayer& p, UiShows& display) : p_(p), display_(display) {}
    void SetCaption(const std::string& caption) override { display_.SetCaption(caption); }
    void ShowStatus(const std::string& line) override { display_.ShowStatus(line); }
    void ShowMessage(MessageId title, const Message& text) override { display_.ShowMessage(title, text); }
    std::string AskText(MessageId title, MessageId text) override;
    void ShowHiscores(const HiscoreTable& table) override;
    std::optional<std::int16_t> ChooseLevel(const std::string& packFile, std::int16_t levelNumber) override;
    PackChoice ChoosePack(const std::vector<std::string>& packFiles) override;
    void ShowAbout() override {}
    quarzel::Result<> OpenInEditor(const std::filesystem::path& file) override;

   private:
    TapePlayer& p_;
    UiShows& display_;
  };

  // The next token when it is of `kind`, consumed; otherwise the replay is
  // out of step and nothing is consumed.
  std::optional<Token> Expect(TokenKind kind);
  // The next token when it is a hiscore table read as the file held it, or
  // with the result `entered`.
  std::optional<Token> ExpectTable(bool entered);
  void ReadStepTime();
  void AfterStep(Game& game);
  void Diverge();
  void Finish(const Game& game);

  const Tape& tape_;
  Game* game_ = nullptr;  // the game playing the tape
  PlaybackClock clock_;
  PlaybackKeys keys_;
  PlaybackUi ui_;
  PlaybackHiscores hiscores_;
  TapeRandom random_;
  TokenCursor cursor_;
  std::int64_t startMs_ = 0;
  std::int64_t ms_ = 0;
  std::uint64_t keysUpLeft_ = 0;  // of the run under way
  std::uint64_t steps_ = 0;
  bool hiscoresCommand_ = false;
  std::optional<GameResult> ended_;
  bool done_ = false;
  bool diverged_ = false;
  GameResult result_;
};

}  // namespace quarzel::tape

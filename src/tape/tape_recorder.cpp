#include "tape/tape_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/game.h"
#include "app/rules_version.h"
#include "persist/hiscore_table.h"
#include "tape/game_snapshot.h"
#include "tape/tape_bytes.h"
#include "tape/tape_reader.h"
#include "tape/tape_tokens.h"
#include "world/text_codec.h"

namespace quarzel::tape {

// Builds the size and checksum that precede a payload, lowest byte first: 300 bytes (0x12C) gives
// 2C 01 00 00.
std::array<char, 8> BlockFrame(std::string_view payload) {
  std::array<char, 8> frame{};
  const auto size = static_cast<std::uint32_t>(payload.size());
  const std::uint32_t sum = Fnv32(payload);
  for (std::size_t i = 0; i < 4; ++i) {
    frame[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    frame[4 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
  }
  return frame;
}

std::int64_t TapeRecorder::StepClock::Advance() {
  const auto ms = static_cast<std::int64_t>(std::ceil((inner_.Now() - held_) * 1000.0));
  ms_ = std::max(ms_, ms);
  return ms_;
}

void TapeRecorder::StepClock::RewindTo(std::int64_t ms) {
  held_ = inner_.Now() - static_cast<double>(ms) / 1000.0;
  ms_ = ms;
}

// BeginStep has already counted the step under way, so a reset during the seventh step notes 7.
void TapeRecorder::RecordingCanvas::ResetPlayfield(int widthPx, int heightPx) {
  r_.attemptStep_ = r_.steps_;
  r_.canvas_->ResetPlayfield(widthPx, heightPx);
}

bool TapeRecorder::RecordingKeys::Query(Key key) {
  const bool pressed = inner_.Query(key);
  r_.NoteKey(key, pressed);
  return pressed;
}

// An answer of a dialog, written by `write` after its token.
template <typename Write>
void TapeRecorder::NoteAnswer(std::uint8_t answerToken, Write write) {
  if (!recording_) return;
  FlushRun();
  Put(answerToken);
  write(*out_);
}

std::string TapeRecorder::RecordingUi::AskText(MessageId title, MessageId text) {
  std::string answer = asks_.AskText(title, text);
  // A tape holds texts of bounded length; the game reads what it holds.
  CutUtf8(answer, kMaxTextBytes);
  r_.enteredHiscores_ = true;
  r_.NoteAnswer(token::kTextAnswer, [&](std::string& out) { PutText(out, answer); });
  return answer;
}

HiscoreTable TapeRecorder::RecordingHiscores::Read(const std::filesystem::path& file) {
  const HiscoreTable table = inner_.Read(file);
  r_.NoteTable(HiscoreRead::Read, table);
  return table;
}

bool TapeRecorder::RecordingHiscores::Enter(const std::filesystem::path& file, const HiscoreEntry& result,
                                            HiscoreTable& table) {
  const bool written = inner_.Enter(file, result, table);
  r_.NoteTable(written ? HiscoreRead::Entered : HiscoreRead::Unwritten, table);
  return written;
}

void TapeRecorder::RecordingUi::ShowHiscores(const HiscoreTable& table) {
  // Outside the Hiscores command the table is shown when a game has ended.
  if (!r_.hiscoresCommand_ && r_.game_ != nullptr) r_.ended_ = ResultOf(r_.game_->world);
  shows_.ShowHiscores(table);
}

std::optional<std::int16_t> TapeRecorder::RecordingUi::ChooseLevel(const std::string& packFile,
                                                                   std::int16_t levelNumber) {
  const std::optional<std::int16_t> level = asks_.ChooseLevel(packFile, levelNumber);
  r_.NoteAnswer(token::kLevelAnswer, [&](std::string& out) {
    PutU8(out, level ? 1 : 0);
    if (level) PutSignedVarint(out, *level);
  });
  return level;
}

PackChoice TapeRecorder::RecordingUi::ChoosePack(const std::vector<std::string>& packFiles) {
  PackChoice choice = asks_.ChoosePack(packFiles);
  r_.newPackChosen_ = choice.kind == PackChoiceKind::Chosen;
  r_.NoteAnswer(token::kPackAnswer, [&](std::string& out) {
    PutU8(out, static_cast<std::uint8_t>(choice.kind));
    PutText(out, choice.fileName);
  });
  return choice;
}

Result<> TapeRecorder::RecordingUi::OpenInEditor(const std::filesystem::path& file) {
  Result<> opened = asks_.OpenInEditor(file);
  std::string error = opened ? std::string() : opened.error();
  CutUtf8(error, kMaxTextBytes);
  r_.NoteAnswer(token::kEditorAnswer, [&](std::string& out) {
    PutU8(out, opened ? 0 : 1);
    if (!opened) PutText(out, error);
  });
  if (opened) return opened;
  return Failure{std::move(error)};
}

TapeRecorder::TapeRecorder(Clock& clock, KeyState& keys, UiShows& shows, UiAsks& asks, HiscoreStore& hiscores,
                           TapeShelf& shelf, std::string gameVersion, std::function<std::uint32_t()> newSeed)
    : clock_(clock),
      keys_(*this, keys),
      ui_(*this, shows, asks),
      hiscores_(*this, hiscores),
      shelf_(shelf),
      gameVersion_(std::move(gameVersion)),
      newSeed_(std::move(newSeed)) {
  // Room for a full block and the largest reading that may still follow.
  block_.reserve(kBlockBytes + 1024);
}

Ports TapeRecorder::PortsWith(Canvas& canvas, SoundDevice& sound) {
  canvas_ = &canvas;
  return Ports{recordingCanvas_, sound, ui_, ui_, keys_, clock_, random_, hiscores_};
}

void TapeRecorder::Start(Game& game) {
  game_ = &game;
  BeginTape(game);
}

std::string FramedBlocks(std::string_view stream, std::size_t blockBytes) {
  std::string framed;
  for (std::size_t at = 0; at < stream.size(); at += blockBytes) {
    const std::string_view payload = stream.substr(at, blockBytes);
    const std::array<char, 8> frame = BlockFrame(payload);
    framed.append(frame.data(), frame.size());
    framed += payload;
  }
  return framed;
}

double TapeRecorder::RunPass(Game& game) {
  BeginStep(game);
  const double due = RunLoopPass(game);
  AfterStep(game);
  return clock_.OnPlatformClock(due);
}

void TapeRecorder::RunMenuCommand(Game& game, MenuCommand command) {
  // Unrecorded steps read the clock as recorded ones do.
  if (!recording_) {
    clock_.Advance();
    quarzel::RunMenuCommand(game, command);
    return;
  }
  if (command == MenuCommand::NewGame) {
    // The game that was under way ends; the new one's tape begins after it.
    EndTape(ResultOf(game.world));
    clock_.Advance();
    quarzel::RunMenuCommand(game, command);
    if (!stopped_) BeginTape(game);
    return;
  }
  FlushRun();
  staged_.clear();
  out_ = &staged_;
  newPackChosen_ = false;
  hiscoresCommand_ = command == MenuCommand::Hiscores;
  BeginStep(game, command);
  quarzel::RunMenuCommand(game, command);
  hiscoresCommand_ = false;
  if (!recording_) return;  // stopped in its course
  FlushRun();
  out_ = &block_;
  if (newPackChosen_) {
    // A new pack starts a new game: the old tape ends before the choice.
    EndTapeBeforeStep();
    BeginTape(game);
    return;
  }
  block_ += staged_;
  AfterStep(game);
}

void TapeRecorder::Stop(Game& game) {
  if (stopped_) return;
  stopped_ = true;
  if (!recording_) return;
  if (stepStart_) {
    EndTapeBeforeStep();
  } else {
    EndTape(ResultOf(game.world));
  }
}

void TapeRecorder::BeginTape(Game& game) {
  const std::uint32_t seed = newSeed_();
  random_.Seed(seed);
  Tape start;
  start.rulesVersion = kRulesVersion;
  start.gameVersion = gameVersion_;
  start.packPath = game.world.packPath;
  start.packHash = PackHash(game.PackFile());
  start.seed = seed;
  start.start = TakeSnapshot(game);
  packPath_ = game.world.packPath;
  packHash_ = start.packHash;
  seed_ = seed;
  streamBytes_ = 0;
  attemptStart_ = AttemptStart{start.start, 0, 0, 0, 0};
  shelf_.Begin(packPath_);
  shelfBytes_ = 0;
  AppendToShelf(TapeStartBytes(start));

  recording_ = true;
  block_.clear();
  runLength_ = 0;
  hasTime_ = false;
  steps_ = 0;
  attemptStep_ = 0;
  enteredHiscores_ = false;
  ended_.reset();
  practising_ = false;
  checkpoints_.clear();
  // Practice switched on in a game ends with it.
  if (game.practice && !practiseEveryGame_) game.SetPractice(false);
  // The tape of a game in practice begins by saying so.
  if (practiseEveryGame_) RunMenuCommand(game, MenuCommand::Practice);
}

void TapeRecorder::EndTape(const GameResult& result) {
  if (!recording_) return;
  out_ = &block_;
  FlushRun();
  PutEndToken(block_, result, steps_);
  WriteBlock();
  recording_ = false;
  shelf_.Finish(TapeSummary{packPath_, result, enteredHiscores_, game_ != nullptr && game_->practice});
}

// The step under way stays off the tape, which ends as it stood when the
// step began: without its readings, its count and what it did to the game.
void TapeRecorder::EndTapeBeforeStep() {
  block_.resize(stepStart_->blockBytes);
  staged_.clear();
  out_ = &block_;
  runLength_ = 0;
  --steps_;
  enteredHiscores_ = stepStart_->enteredHiscores;
  const GameResult result = stepStart_->result;
  stepStart_.reset();
  EndTape(result);
}

std::string TapeRecorder::TapeSoFar(const Game& game) const {
  std::string tail = block_;
  if (runLength_ > 0) PutU8(tail, RunByte());
  PutEndToken(tail, ResultOf(game.world), steps_);
  return shelf_.Written() + FramedBlocks(tail, kMaxBlockBytes);
}

void TapeRecorder::BeginStep(const Game& game, std::optional<MenuCommand> command) {
  const std::int64_t ms = clock_.Advance();
  if (!recording_) return;
  FlushRun();
  if (game.practice) NoteCheckpoint(game);
  stepStart_ = StepStart{block_.size(), ResultOf(game.world), enteredHiscores_};
  if (command) {
    Put(token::kMenu);
    Put(static_cast<std::uint8_t>(*command));
  } else {
    Put(token::kPass);
  }
  ++steps_;
  NoteTime(ms);
  ended_.reset();
}

void TapeRecorder::AfterStep(Game& game) {
  stepStart_.reset();
  if (!recording_) return;
  const bool checked = lastMs_ - lastChecksumMs_ >= kChecksumEveryMs || ended_.has_value();
  if (checked) {
    FlushRun();
    Put(token::kChecksum);
    PutU32(block_, WorldChecksum(game.world));
    lastChecksumMs_ = lastMs_;
  }
  if (game.newBestTime) {
    KeepRecord(game, *game.newBestTime, checked);
    game.newBestTime.reset();
  }
  if (attemptStep_ == steps_) {
    FlushRun();
    attemptStart_ = AttemptStart{TakeSnapshot(game), random_.Draws(), StreamAt(), lastMs_, steps_};
  }
  if (block_.size() >= kBlockBytes) WriteBlock();
  if (ended_) {
    EndTape(*ended_);
    BeginTape(game);
  }
}

void TapeRecorder::NoteCheckpoint(const Game& game) {
  if (!practising_) {
    // The stream kept begins with a block of its own, which a rewind can
    // cut back to.
    WriteBlock();
    practiceStream_.clear();
    practiceBlocks_.clear();
    practiceShelfStart_ = shelfBytes_;
    practising_ = true;
  }
  constexpr std::int64_t kCheckpointEveryMs = 1000;
  if (!checkpoints_.empty() && lastMs_ - checkpoints_.back().ms < kCheckpointEveryMs) return;
  checkpoints_.push_back(
      TakeCheckpoint(game, random_, practiceStream_.size() + block_.size(), lastMs_, steps_, attemptStep_));
}

bool TapeRecorder::Rewind(Game& game, double seconds) {
  if (!recording_ || !practising_ || checkpoints_.empty() || stepStart_ || !(seconds >= 0)) return false;
  FlushRun();
  const auto back = static_cast<std::int64_t>(std::llround(std::min(seconds, 1e9) * 1000.0));
  const std::int64_t untilMs = std::max(lastMs_ - back, checkpoints_.front().ms);
  // The last checkpoint at or before that time.
  const auto from = std::prev(std::upper_bound(checkpoints_.begin(), checkpoints_.end(), untilMs,
                                               [](std::int64_t ms, const Checkpoint& c) { return ms < c.ms; }));
  const std::string stream = practiceStream_ + block_;
  const std::optional<Replayed> replayed =
      ReplayFrom(*from, std::string_view(stream).substr(from->streamAt), untilMs, game.folders);
  if (!replayed) return false;
  ApplyReplayed(*replayed, game);
  random_ = replayed->random;
  CutStreamAt(from->streamAt + replayed->streamAt);
  steps_ = replayed->steps;
  attemptStep_ = replayed->attemptStep;
  lastMs_ = replayed->ms;
  lastChecksumMs_ = lastMs_;
  checkpoints_.erase(std::next(from), checkpoints_.end());
  clock_.RewindTo(lastMs_);
  return true;
}

void TapeRecorder::KeepRecord(const Game& game, const NewBestTime& best, bool exitChecked) {
  if (!attemptStart_) return;
  FlushRun();
  const Result<Tape> sofar = ParseTape(TapeSoFar(game));
  if (!sofar || sofar->stream.size() < StreamAt()) return;
  const AttemptStart& from = *attemptStart_;
  const std::string_view attempt = std::string_view(sofar->stream).substr(from.streamAt, StreamAt() - from.streamAt);
  // Its first step reads the clock relative to a step the record does not
  // hold: it reads it whole.
  TokenCursor cursor(attempt);
  const std::optional<Token> step = cursor.Next();
  const std::size_t timeAt = cursor.Offset();
  const std::optional<Token> time = cursor.Next();
  if (!step || !time) return;
  std::string stream(attempt.substr(0, timeAt));
  PutU8(stream, token::kAbsoluteTime);
  PutI64(stream, time->kind == TokenKind::AbsoluteTime ? time->value
                 : time->kind == TokenKind::TimeDelta  ? from.ms + time->value
                                                       : from.ms);
  stream += attempt.substr(cursor.Offset());
  // The record ends with a check of the world, so that it proves its last
  // steps too; never a second after the game's own, as earlier builds read
  // one a step.
  if (!exitChecked) {
    PutU8(stream, token::kChecksum);
    PutU32(stream, WorldChecksum(game.world));
  }
  PutEndToken(stream, ended_.value_or(ResultOf(game.world)), steps_ - from.steps);

  Tape record;
  record.rulesVersion = kRulesVersion;
  record.gameVersion = gameVersion_;
  record.packPath = packPath_;
  record.packHash = packHash_;
  record.seed = seed_;
  record.kind = TapeKind::Record;
  record.draws = from.draws;
  record.start = from.snapshot;
  shelf_.KeepRecord(RecordSummary{packPath_, best.levelNumber, best.level.linesHash},
                    TapeStartBytes(record) + FramedBlocks(stream, kBlockBytes));
}

void TapeRecorder::CutStreamAt(std::size_t streamAt) {
  if (streamAt >= practiceStream_.size()) {
    block_.resize(streamAt - practiceStream_.size());
    return;
  }
  // Inside a block already written: the shelf goes back to where that block
  // began, and what the tape keeps of it is written again with the next.
  const auto cut = std::upper_bound(practiceBlocks_.begin(), practiceBlocks_.end(), streamAt,
                                    [](std::size_t at, const WrittenBlock& b) { return at < b.streamEnd; });
  const bool first = cut == practiceBlocks_.begin();
  const std::size_t blockStart = first ? 0 : std::prev(cut)->streamEnd;
  const std::size_t shelfAt = first ? practiceShelfStart_ : std::prev(cut)->shelfEnd;
  shelf_.Truncate(shelfAt);
  shelfBytes_ = shelfAt;
  streamBytes_ -= practiceStream_.size() - blockStart;
  attemptStart_.reset();
  block_.assign(practiceStream_, blockStart, streamAt - blockStart);
  practiceStream_.resize(blockStart);
  practiceBlocks_.erase(cut, practiceBlocks_.end());
}

void TapeRecorder::NoteTime(std::int64_t ms) {
  if (!hasTime_) {
    Put(token::kAbsoluteTime);
    PutI64(*out_, ms);
    hasTime_ = true;
    lastChecksumMs_ = ms;
  } else if (ms == lastMs_) {
    Put(token::kSameTime);
  } else {
    const std::int64_t delta = ms - lastMs_;
    if (delta <= token::kShortDeltaLast - token::kShortDeltaBase) {
      Put(static_cast<std::uint8_t>(token::kShortDeltaBase + delta));
    } else {
      Put(token::kLongDelta);
      PutVarint(*out_, static_cast<std::uint64_t>(delta));
    }
  }
  lastMs_ = ms;
}

// Keys answered "not pressed" come in runs, each run one byte of up to 63.
void TapeRecorder::NoteKey(Key key, bool pressed) {
  if (!recording_) return;
  if (!pressed) {
    if (runLength_ == token::kKeysUpLast - token::kKeysUpBase) FlushRun();
    ++runLength_;
    return;
  }
  FlushRun();
  Put(static_cast<std::uint8_t>(token::kKeyDownBase + static_cast<std::uint8_t>(key)));
}

void TapeRecorder::NoteTable(HiscoreRead how, const HiscoreTable& table) {
  NoteAnswer(token::kHiscoreTable, [&](std::string& out) {
    PutU8(out, static_cast<std::uint8_t>(how));
    for (const HiscoreEntry& entry : table.entries) {
      PutText(out, entry.name);
      PutSignedVarint(out, entry.score);
    }
  });
}

void TapeRecorder::FlushRun() {
  if (runLength_ == 0) return;
  Put(RunByte());
  runLength_ = 0;
}

std::uint8_t TapeRecorder::RunByte() const {
  return static_cast<std::uint8_t>(token::kKeysUpBase + runLength_);
}

void TapeRecorder::WriteBlock() {
  streamBytes_ += block_.size();
  const std::size_t blockAt = practiceStream_.size();
  if (practising_) practiceStream_ += block_;
  // A long answer may have made the block longer than a block may be.
  for (std::size_t at = 0; at < block_.size(); at += kMaxBlockBytes) {
    const std::string_view payload = std::string_view(block_).substr(at, kMaxBlockBytes);
    WriteFrame(payload);
    if (practising_) practiceBlocks_.push_back({blockAt + at + payload.size(), shelfBytes_});
  }
  block_.clear();
}

void TapeRecorder::WriteFrame(std::string_view payload) {
  const std::array<char, 8> frame = BlockFrame(payload);
  AppendToShelf(std::string_view(frame.data(), frame.size()));
  AppendToShelf(payload);
}

void TapeRecorder::AppendToShelf(std::string_view bytes) {
  shelf_.Append(bytes);
  shelfBytes_ += bytes.size();
}

}  // namespace quarzel::tape

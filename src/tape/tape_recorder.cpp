#include "tape/tape_recorder.h"

#include <array>
#include <cmath>

#include "app/game.h"
#include "tape/game_snapshot.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_reader.h"

namespace quarzel::tape {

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

double TapeRecorder::RecordingClock::Now() {
  const auto ms = static_cast<std::int64_t>(std::ceil((inner_.Now() - held_) * 1000.0));
  lastMs_ = std::max(lastMs_, ms);
  r_.NoteTime(lastMs_);
  return static_cast<double>(lastMs_) / 1000.0;
}

void TapeRecorder::RecordingCanvas::ResetPlayfield(int widthPx, int heightPx) {
  r_.attemptStep_ = r_.steps_;
  r_.canvas_->ResetPlayfield(widthPx, heightPx);
}

bool TapeRecorder::RecordingKeys::Query(Key key) {
  const bool pressed = inner_.Query(key);
  r_.NoteKey(key, pressed);
  return pressed;
}

std::string TapeRecorder::RecordingUi::AskText(MessageId title, MessageId text) {
  std::string answer = asks_.AskText(title, text);
  // A tape holds texts of bounded length; the game reads what it holds.
  if (answer.size() > kMaxTextBytes) answer.resize(kMaxTextBytes);
  r_.enteredHiscores_ = true;
  r_.FlushRun();
  r_.Put(token::kTextAnswer);
  PutText(*r_.out_, answer);
  return answer;
}

void TapeRecorder::RecordingUi::ShowHiscores(const HiscoreTable& table) {
  // Outside the Hiscores command the table is shown when a game has ended.
  if (!r_.hiscoresCommand_ && r_.game_ != nullptr) r_.ended_ = ResultOf(r_.game_->world);
  shows_.ShowHiscores(table);
}

std::optional<std::int16_t> TapeRecorder::RecordingUi::ChooseLevel(const std::string& packFile,
                                                                   std::int16_t levelNumber) {
  const std::optional<std::int16_t> level = asks_.ChooseLevel(packFile, levelNumber);
  r_.FlushRun();
  r_.Put(token::kLevelAnswer);
  r_.Put(level ? 1 : 0);
  if (level) PutSignedVarint(*r_.out_, *level);
  return level;
}

PackChoice TapeRecorder::RecordingUi::ChoosePack(const std::vector<std::string>& packFiles) {
  PackChoice choice = asks_.ChoosePack(packFiles);
  r_.newPackChosen_ = choice.kind == PackChoiceKind::Chosen;
  r_.FlushRun();
  r_.Put(token::kPackAnswer);
  r_.Put(static_cast<std::uint8_t>(choice.kind));
  PutText(*r_.out_, choice.fileName);
  return choice;
}

Result<> TapeRecorder::RecordingUi::OpenInEditor(const std::filesystem::path& file) {
  const Result<> opened = asks_.OpenInEditor(file);
  r_.FlushRun();
  r_.Put(token::kEditorAnswer);
  r_.Put(opened ? 0 : 1);
  if (opened) return opened;
  std::string error = opened.error();
  if (error.size() > kMaxTextBytes) error.resize(kMaxTextBytes);
  PutText(*r_.out_, error);
  return Failure{std::move(error)};
}

TapeRecorder::TapeRecorder(Clock& clock, KeyState& keys, UiShows& shows, UiAsks& asks, TapeShelf& shelf,
                           std::string gameVersion, std::function<std::uint32_t()> newSeed)
    : clock_(*this, clock),
      keys_(*this, keys),
      ui_(*this, shows, asks),
      shelf_(shelf),
      gameVersion_(std::move(gameVersion)),
      newSeed_(std::move(newSeed)) {
  // Room for a full block and the largest reading that may still follow.
  block_.reserve(kBlockBytes + 1024);
}

Ports TapeRecorder::PortsWith(Canvas& canvas, SoundDevice& sound) {
  canvas_ = &canvas;
  return Ports{recordingCanvas_, sound, ui_, ui_, keys_, clock_, random_};
}

void TapeRecorder::Start(Game& game) {
  game_ = &game;
  BeginTape(game);
}

double TapeRecorder::RunPass(Game& game) {
  BeginStep(token::kPass);
  const double due = RunLoopPass(game);
  AfterStep(game);
  return due;
}

void TapeRecorder::RunMenuCommand(Game& game, MenuCommand command) {
  const GameResult before = ResultOf(game.world);
  if (command == MenuCommand::NewGame) {
    // The game that was under way ends; the new one's tape begins after it.
    EndTape(before);
    out_ = &staged_;
    quarzel::RunMenuCommand(game, command);
    out_ = &block_;
    BeginTape(game);
    return;
  }
  FlushRun();
  staged_.clear();
  out_ = &staged_;
  newPackChosen_ = false;
  hiscoresCommand_ = command == MenuCommand::Hiscores;
  BeginStep(token::kMenu);
  Put(static_cast<std::uint8_t>(command));
  quarzel::RunMenuCommand(game, command);
  FlushRun();
  out_ = &block_;
  hiscoresCommand_ = false;
  if (newPackChosen_) {
    // A new pack starts a new game: the old tape ends before the choice.
    --steps_;
    EndTape(before);
    BeginTape(game);
    return;
  }
  block_ += staged_;
  AfterStep(game);
}

void TapeRecorder::Stop(Game& game) {
  if (recording_) EndTape(ResultOf(game.world));
}

void TapeRecorder::BeginTape(Game& game) {
  const std::uint32_t seed = newSeed_();
  random_.Seed(seed);
  std::string header;
  PutText(header, gameVersion_);
  PutText(header, game.world.packPath);
  PutU64(header, PackHash(game.PackFile()));
  PutU32(header, seed);
  WriteSnapshot(TakeSnapshot(game), header);
  std::string start(kMagic);
  PutU16(start, kFormatVersion);
  PutU32(start, static_cast<std::uint32_t>(header.size()));
  packPath_ = game.world.packPath;
  shelf_.Begin(packPath_);
  shelf_.Append(start);
  shelf_.Append(header);

  recording_ = true;
  block_.clear();
  runToken_ = 0;
  runLength_ = 0;
  hasTime_ = false;
  steps_ = 0;
  attemptStep_ = 0;
  enteredHiscores_ = false;
  ended_.reset();
}

void TapeRecorder::EndTape(const GameResult& result) {
  if (!recording_) return;
  out_ = &block_;
  FlushRun();
  PutEnd(result, block_);
  WriteBlock();
  recording_ = false;
  shelf_.Finish(TapeSummary{packPath_, result, enteredHiscores_});
}

void TapeRecorder::PutEnd(const GameResult& result, std::string& out) const {
  PutU8(out, token::kEnd);
  PutSignedVarint(out, result.level);
  PutSignedVarint(out, result.score);
  PutSignedVarint(out, result.lives);
  PutVarint(out, steps_);
}

std::string TapeRecorder::TapeSoFar(const Game& game) const {
  std::string tail = block_;
  if (runLength_ > 0) PutU8(tail, RunByte());
  PutEnd(ResultOf(game.world), tail);
  std::string tape = shelf_.Written();
  for (std::size_t at = 0; at < tail.size(); at += kMaxBlockBytes) {
    const std::string_view payload = std::string_view(tail).substr(at, kMaxBlockBytes);
    const std::array<char, 8> frame = BlockFrame(payload);
    tape.append(frame.data(), frame.size());
    tape += payload;
  }
  return tape;
}

void TapeRecorder::BeginStep(std::uint8_t stepToken) {
  FlushRun();
  Put(stepToken);
  ++steps_;
  ended_.reset();
}

void TapeRecorder::AfterStep(Game& game) {
  if (lastMs_ - lastChecksumMs_ >= kChecksumEveryMs || ended_) {
    FlushRun();
    Put(token::kChecksum);
    PutU32(block_, WorldChecksum(game.world));
    lastChecksumMs_ = lastMs_;
  }
  if (block_.size() >= kBlockBytes) WriteBlock();
  if (ended_) {
    EndTape(*ended_);
    BeginTape(game);
  }
}

void TapeRecorder::NoteTime(std::int64_t ms) {
  if (!hasTime_) {
    FlushRun();
    Put(token::kAbsoluteTime);
    PutI64(*out_, ms);
    hasTime_ = true;
    lastChecksumMs_ = ms;
  } else if (ms == lastMs_) {
    PutRun(token::kSameTimeFirst);
  } else {
    FlushRun();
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

void TapeRecorder::NoteKey(Key key, bool pressed) {
  if (!pressed) {
    PutRun(token::kKeysUpBase);
    return;
  }
  FlushRun();
  Put(static_cast<std::uint8_t>(token::kKeyDownBase + static_cast<std::uint8_t>(key)));
}

// Same-time readings and keys answered "not pressed" come in runs, each run
// one byte of up to 31 or 63 readings.
void TapeRecorder::PutRun(std::uint8_t kind) {
  const int longest = kind == token::kSameTimeFirst ? token::kSameTimeLast : token::kKeysUpLast - token::kKeysUpBase;
  if (runToken_ != kind || runLength_ == longest) FlushRun();
  runToken_ = kind;
  ++runLength_;
}

void TapeRecorder::FlushRun() {
  if (runLength_ == 0) return;
  Put(RunByte());
  runToken_ = 0;
  runLength_ = 0;
}

std::uint8_t TapeRecorder::RunByte() const {
  const int base = runToken_ == token::kSameTimeFirst ? 0 : token::kKeysUpBase;
  return static_cast<std::uint8_t>(base + runLength_);
}

void TapeRecorder::WriteBlock() {
  // A long answer may have made the block longer than a block may be.
  for (std::size_t at = 0; at < block_.size(); at += kMaxBlockBytes) {
    WriteFrame(std::string_view(block_).substr(at, kMaxBlockBytes));
  }
  block_.clear();
}

void TapeRecorder::WriteFrame(std::string_view payload) {
  const std::array<char, 8> frame = BlockFrame(payload);
  shelf_.Append(std::string_view(frame.data(), frame.size()));
  shelf_.Append(payload);
}

}  // namespace quarzel::tape

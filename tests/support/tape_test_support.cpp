#include "tape_test_support.h"

#include <random>

#include "app/progression.h"
#include "persist/hiscore_table.h"
#include "tape/game_snapshot.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_reader.h"

namespace quarzel::testing {

void ShowLog::ResetPlayfield(int widthPx, int heightPx) {
  text += "R " + std::to_string(widthPx) + " " + std::to_string(heightPx) + "\n";
}

void ShowLog::DrawSprite(int strip, int frame, int x, int y) {
  if (clockToRead != nullptr) clockToRead->Now();
  text += "D " + std::to_string(strip) + " " + std::to_string(frame) + " " + std::to_string(x) + " " +
          std::to_string(y) + "\n";
}

void ShowLog::Requested(Sound sound) {
  text += "sound ";
  text += FileName(sound);
  text += "\n";
}

void ShowLog::ShowMessage(MessageId title, const Message& body) {
  text += "message " + std::string(RussianText(title)) + ": " + InRussian(body) + "\n";
  Open();
}

std::string ShowLog::AskText(MessageId, MessageId) {
  Open();
  return name;
}

void ShowLog::ShowHiscores(const HiscoreTable& table) {
  text += "hiscores";
  for (const HiscoreEntry& entry : table.entries) text += " " + entry.name + " " + std::to_string(entry.score);
  text += "\n";
  tables.push_back(table);
  Open();
}

std::optional<std::int16_t> ShowLog::ChooseLevel(const std::string&, std::int16_t) {
  Open();
  return levelChoice;
}

PackChoice ShowLog::ChoosePack(const std::vector<std::string>&) {
  Open();
  return packChoice;
}

void ShowLog::Open() {
  ++dialogsOpened;
  if (whileOpen) whileOpen();
}

void MemoryShelf::Begin(const std::string&) {
  tapes.emplace_back();
  tapes.back().logBegin = log_.size();
}

void MemoryShelf::Finish(const tape::TapeSummary& summary) {
  Kept& k = tapes.back();
  k.summary = summary;
  k.logEnd = log_.size();
  if (game != nullptr) k.endState = StateOf(*game);
}

std::string StateOf(const Game& game) {
  std::string bytes;
  tape::WriteSnapshot(tape::TakeSnapshot(game), bytes);
  return bytes;
}

RecordedSession::RecordedSession(const std::filesystem::path& folder)
    : recorder(clock, keys, show, show, hiscores, shelf, "test", [this] { return ++seeds; }),
      game(recorder.PortsWith(show, show), GameFolders{folder, folder / "user", {}, {}, {}, {}}) {
  shelf.game = &game;
}

void RecordedSession::Start(const std::string& pack) {
  StartUp(game, pack);
  recorder.Start(game);
}

double RecordedSession::Pass(double seconds) {
  clock.now = 1000.0 + seconds;
  return recorder.RunPass(game);
}

void RecordedSession::PlayRandomly(double from, double seconds, double step, std::uint32_t keySeed) {
  std::mt19937 choices(keySeed);
  const Key arrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};
  std::optional<Key> held;
  double nextChange = from;
  for (double t = from; t < seconds; t += step) {
    if (t >= nextChange) {
      if (held) keys.Release(*held);
      held.reset();
      if (choices() % 5 != 0) {
        held = arrows[choices() % 4];
        keys.Press(*held);
      }
      nextChange = t + 0.05 + 0.35 * static_cast<double>(choices() % 100) / 100.0;
    }
    Pass(t);
  }
  if (held) keys.Release(*held);
}

Replayed Replay(const std::string& bytes, const std::filesystem::path& folder, bool readsClockOften) {
  Replayed r;
  const Result<tape::Tape> tape = tape::ParseTape(bytes);
  if (!tape) {
    r.error = tape.error();
    return r;
  }
  r.read = true;
  ShowLog show;
  tape::TapePlayer player(*tape, show);
  Game game(player.PortsWith(show, show), GameFolders{folder, folder / "user", {}, {}, {}, {}});
  if (readsClockOften) show.clockToRead = &game.ports.clock;
  player.Start(game);
  show.text.clear();  // the first picture of the world, which the recording drew before the tape began
  while (player.Step(game)) {
  }
  r.log = show.text;
  r.endState = StateOf(game);
  r.inStep = player.InStep();
  r.practice = game.practice;
  r.result = player.Result();
  return r;
}

void WalkRight(RecordedSession& s, double from, double seconds) {
  s.keys.Press(Key::Right);
  for (double t = from; t < from + seconds; t += 0.01) s.Pass(t);
  s.keys.Release(Key::Right);
}

TapeParts ShortTape(const std::filesystem::path& folder) {
  RecordedSession s(folder);
  s.Start("two.quarzel");
  WalkRight(s, 0, 0.5);
  s.Stop();
  TapeParts parts;
  parts.bytes = s.Tape(0);
  tape::ByteReader in(std::string_view(parts.bytes).substr(tape::kMagic.size() + 2));
  const std::size_t headerEnd = tape::kMagic.size() + 6 + in.U32();
  parts.header = parts.bytes.substr(0, headerEnd);
  parts.stream = tape::ParseTape(parts.bytes)->stream;
  return parts;
}

std::string Framed(const std::string& stream) {
  return tape::FramedBlocks(stream, tape::kBlockBytes);
}

std::string TapeBytes(const tape::Tape& tape) {
  return tape::TapeStartBytes(tape) + Framed(tape.stream);
}

std::string WithStart(const std::string& bytes, const std::function<void(tape::GameSnapshot&)>& edit) {
  Result<tape::Tape> tape = tape::ParseTape(bytes);
  edit(tape->start);
  return TapeBytes(*tape);
}

}  // namespace quarzel::testing

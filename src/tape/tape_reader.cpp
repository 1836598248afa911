#include "tape/tape_reader.h"

#include <array>
#include <iterator>

#include "app/menu_commands.h"
#include "app/rules_version.h"
#include "tape/snapshot_checks.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_tokens.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

constexpr std::size_t kMaxVersionBytes = 64;

// Far more numbers than any game draws; a tape that claims more is damaged.
constexpr std::uint64_t kMaxDraws = std::uint64_t{1} << 40;

Result<> ReadHeader(ByteReader& in, std::uint16_t version, Tape& tape) {
  tape.rulesVersion = in.U16();
  tape.gameVersion = in.Text(kMaxVersionBytes);
  tape.packPath = in.Text(kMaxTextBytes);
  tape.packHash = in.U64();
  tape.seed = in.U32();
  if (in.Failed() || !IsValidUtf8(tape.gameVersion)) return Failure{"the tape's header is damaged"};
  Result<GameSnapshot> start = ReadSnapshot(in);
  if (!start) return Failure{start.error()};
  if (version >= 3) {
    const std::uint8_t kind = in.U8();
    tape.draws = in.Varint();
    if (in.Failed() || kind > static_cast<std::uint8_t>(TapeKind::Record) || tape.draws > kMaxDraws) {
      return Failure{"the tape's header is damaged"};
    }
    tape.kind = static_cast<TapeKind>(kind);
  }
  if (!in.AtEnd()) return Failure{"the tape's header is longer than what it holds"};
  tape.start = std::move(*start);
  return Done();
}

// The pack the tape names is the file to play on.
Result<> HeaderIsSound(const Tape& tape) {
  if (!IsPackPathText(tape.packPath)) return Failure{"the tape's pack path is not UTF-8 or holds a NUL"};
  return Done();
}

// Each block is a 32-bit size, a 32-bit checksum and the payload. Payloads are joined before
// tokens are read because the recorder cuts an overlong block at a byte count, which may split a
// token.
Result<> ReadBlocks(ByteReader& in, std::string& stream) {
  while (!in.AtEnd()) {
    const std::size_t at = in.Offset();
    const std::uint32_t size = in.U32();
    const std::uint32_t sum = in.U32();
    if (in.Failed()) return Failure{"the tape is cut short in a block's frame at byte " + std::to_string(at)};
    // Accepts 1 to 65536 bytes, and tests this before the size is used to fetch anything.
    if (size == 0 || size > kMaxBlockBytes) {
      return Failure{"a block at byte " + std::to_string(at) + " claims " + std::to_string(size) +
                     " bytes, more than a block may hold"};
    }
    const std::string_view payload = in.Bytes(size);
    if (in.Failed()) return Failure{"the tape is cut short in the block at byte " + std::to_string(at)};
    if (Fnv32(payload) != sum) return Failure{"the block at byte " + std::to_string(at) + " is damaged"};
    stream += payload;
  }
  return Done();
}

// A new token kind counts as a reading, valid only inside a step, unless it is listed here.
bool IsReading(TokenKind kind) {
  switch (kind) {
    case TokenKind::Pass:
    case TokenKind::Menu:
    case TokenKind::Checksum:
    case TokenKind::End: return false;
    default: return true;
  }
}

// A tape names menu commands by these numbers; the game's must stay the same.
static_assert(static_cast<int>(MenuCommand::Pause) == 1 && static_cast<int>(MenuCommand::SoundOnOff) == 2 &&
              static_cast<int>(MenuCommand::Hiscores) == 3 && static_cast<int>(MenuCommand::NextLevel) == 5 &&
              static_cast<int>(MenuCommand::PreviousLevel) == 6 && static_cast<int>(MenuCommand::Restart) == 7 &&
              static_cast<int>(MenuCommand::ChooseLevel) == 8 && static_cast<int>(MenuCommand::EditPack) == 9 &&
              static_cast<int>(MenuCommand::ChoosePack) == 10 && static_cast<int>(MenuCommand::Solution) == 11 &&
              static_cast<int>(MenuCommand::About) == 12 && static_cast<int>(MenuCommand::Practice) == 13);

// Menu commands a tape may hold: New game and a new pack begin a tape of
// their own, and Exit ends the program.
bool IsRecordedCommand(std::int64_t value) {
  if (value < 0 || value > static_cast<std::int64_t>(MenuCommand::Practice)) return false;
  const auto command = static_cast<MenuCommand>(value);
  return command != MenuCommand::NewGame && command != MenuCommand::Exit;
}

// What the player answered the dialogs: texts of UTF-8, a pack's name
// without a NUL, and a level the chooser offers.
Result<> AnswerIsSound(const Token& t) {
  switch (t.kind) {
    case TokenKind::TextAnswer:
    case TokenKind::EditorAnswer:
      if (!IsValidUtf8(t.text)) return Failure{"an answer that is not UTF-8"};
      break;
    case TokenKind::PackAnswer:
      if (!IsPackPathText(t.text)) return Failure{"a pack's name that is not UTF-8 or holds a NUL"};
      break;
    case TokenKind::LevelAnswer:
      if (t.has && t.value < 1) {
        return Failure{"the level chooser's answer " + std::to_string(t.value) + " names no level"};
      }
      break;
    default: break;
  }
  return Done();
}

bool IsClockReading(TokenKind kind) {
  return kind == TokenKind::SameTime || kind == TokenKind::TimeDelta || kind == TokenKind::AbsoluteTime;
}

Result<> CheckStream(Tape& tape) {
  TokenCursor cursor(tape.stream);
  std::uint64_t steps = 0;
  bool inStep = false;
  bool stepTimed = true;  // the step under way has its clock reading
  bool hasTime = false;
  const auto damaged = [](const std::string& what) { return Failure{"the tape is damaged: " + what}; };
  while (std::optional<Token> t = cursor.Next()) {
    if (IsReading(t->kind) && !inStep) return damaged("a reading outside any step");
    if (Result<> answer = AnswerIsSound(*t); !answer) return damaged(answer.error());
    // Each step begins with its clock reading, the only one it has.
    if (IsClockReading(t->kind) && stepTimed) return damaged("a second clock reading in one step");
    if (!IsClockReading(t->kind) && !stepTimed) return damaged("a step without its clock reading");
    switch (t->kind) {
      case TokenKind::SameTime:
      case TokenKind::TimeDelta:
        if (!hasTime) return damaged("a time relative to none");
        stepTimed = true;
        break;
      case TokenKind::AbsoluteTime:
        hasTime = true;
        stepTimed = true;
        break;
      case TokenKind::PackAnswer:
        if (t->value != static_cast<int>(PackChoiceKind::Cancelled) &&
            t->value != static_cast<int>(PackChoiceKind::Closed)) {
          return damaged("a tape holds the game of one pack");
        }
        break;
      case TokenKind::Menu:
        if (!IsRecordedCommand(t->value)) return damaged("an unknown menu command");
        [[fallthrough]];
      case TokenKind::Pass:
        ++steps;
        inStep = true;
        stepTimed = false;
        break;
      case TokenKind::Checksum: inStep = false; break;
      case TokenKind::End:
        if (!cursor.AtEnd()) return damaged("something follows its end");
        if (t->count != steps) {
          return damaged("it claims " + std::to_string(t->count) + " steps and holds " + std::to_string(steps));
        }
        tape.steps = steps;
        tape.result = GameResult{t->level, t->score, t->lives};
        return Done();
      default: break;
    }
  }
  if (cursor.Damaged()) return damaged("bytes that are no reading");
  return Failure{"the tape is cut short: it has no end"};
}

// The first reading of the clock is the first of absolute time, since a time
// relative to none is refused; a tape of no step reads none.
Result<> StartPrecedesItsClock(const Tape& tape) {
  TokenCursor cursor(tape.stream);
  while (const std::optional<Token> t = cursor.Next()) {
    if (t->kind == TokenKind::AbsoluteTime) {
      return CheckSnapshotTimes(tape.start, static_cast<double>(t->value) / 1000.0);
    }
  }
  return Done();
}

}  // namespace

std::string TapeStartBytes(const Tape& tape) {
  std::string header;
  PutU16(header, tape.rulesVersion);
  PutText(header, tape.gameVersion);
  PutText(header, tape.packPath);
  PutU64(header, tape.packHash);
  PutU32(header, tape.seed);
  WriteSnapshot(tape.start, header);
  PutU8(header, static_cast<std::uint8_t>(tape.kind));
  PutVarint(header, tape.draws);
  std::string bytes(kMagic);
  PutU16(bytes, kFormatVersion);
  PutU32(bytes, static_cast<std::uint32_t>(header.size()));
  return bytes + header;
}

Result<Tape> ParseTape(std::string_view bytes) {
  if (bytes.size() > kMaxTapeBytes) return Failure{"the tape is larger than any tape may be"};
  if (bytes.substr(0, kMagic.size()) != kMagic) return Failure{"not a Quarzel tape"};
  ByteReader in(bytes.substr(kMagic.size()));
  const std::uint16_t version = in.U16();
  if (!in.Failed() && (version < kOldestFormatVersion || version > kFormatVersion)) {
    return Failure{"the tape is of format version " + std::to_string(version) + "; this game plays versions " +
                   std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion)};
  }
  const std::uint32_t headerSize = in.U32();
  if (headerSize > kMaxHeaderBytes) {
    return Failure{"the tape's header claims " + std::to_string(headerSize) + " bytes, more than a header may hold"};
  }
  const std::size_t headerAt = kMagic.size() + in.Offset();
  if (in.Failed() || bytes.size() - headerAt < headerSize) return Failure{"the tape is cut short in its header"};
  Tape tape;
  ByteReader header(bytes.substr(headerAt, headerSize));
  ByteReader blocks(bytes.substr(headerAt + headerSize));
  if (Result<> read = ReadHeader(header, version, tape); !read) return Failure{read.error()};
  if (Result<> read = HeaderIsSound(tape); !read) return Failure{read.error()};
  if (Result<> read = ReadBlocks(blocks, tape.stream); !read) return Failure{read.error()};
  if (Result<> read = CheckStream(tape); !read) return Failure{read.error()};
  if (Result<> read = StartPrecedesItsClock(tape); !read) return Failure{read.error()};
  return tape;
}

Result<Tape> ReadTapeFile(const std::filesystem::path& file) {
  RegularFileInput in(file);
  if (in.Failure() == OpenFailure::NotRegular) return Failure{"not a tape file: " + PathToUtf8(file)};
  if (!in.IsOpen()) return Failure{"cannot read the tape " + PathToUtf8(file)};
  // Read up to one byte more than a tape may hold, which tells a file that
  // is too large without reading all of it.
  std::string bytes;
  std::array<char, 1 << 16> chunk;
  // The size is tested before each 64 KB chunk, so the loop ends soon after crossing the limit and
  // ParseTape refuses the tape. gcount covers a short last chunk.
  while (bytes.size() <= kMaxTapeBytes && in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  return ParseTape(bytes);
}

Result<> CheckRules(const Tape& tape) {
  if (tape.rulesVersion == kRulesVersion) return Done();
  return Failure{"the tape was recorded with rules version " + std::to_string(tape.rulesVersion) +
                 "; this build plays " + std::to_string(kRulesVersion)};
}

std::uint64_t PackHash(const std::filesystem::path& pack) {
  RegularFileInput in(pack);
  if (!in.IsOpen()) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Fnv64(bytes);
}

}  // namespace quarzel::tape

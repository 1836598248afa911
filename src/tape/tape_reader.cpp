#include "tape/tape_reader.h"

#include <array>
#include <fstream>
#include <iterator>

#include "app/menu_commands.h"
#include "tape/tape_format.h"
#include "tape/tape_tokens.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

constexpr std::size_t kMaxVersionBytes = 64;

bool Refuse(std::string& error, std::string reason) {
  error = std::move(reason);
  return false;
}

bool ReadHeader(ByteReader& in, Tape& tape, std::string& error) {
  if (in.Failed()) return Refuse(error, "not a Quarzel tape: it is too short");
  tape.gameVersion = in.Text(kMaxVersionBytes);
  tape.packPath = in.Text(kMaxTextBytes);
  tape.packHash = in.U64();
  tape.seed = in.U32();
  if (in.Failed() || !IsValidUtf8(tape.gameVersion)) return Refuse(error, "the tape's header is damaged");
  std::optional<GameSnapshot> start = ReadSnapshot(in, error);
  if (!start) return false;
  if (!in.AtEnd()) return Refuse(error, "the tape's header is longer than what it holds");
  tape.start = std::move(*start);
  return true;
}

bool ReadBlocks(ByteReader& in, std::string& stream, std::string& error) {
  while (!in.AtEnd()) {
    const std::size_t at = in.Offset();
    const std::uint32_t size = in.U32();
    const std::uint32_t sum = in.U32();
    if (in.Failed()) return Refuse(error, "the tape is cut short in a block's frame at byte " + std::to_string(at));
    if (size == 0 || size > kMaxBlockBytes) {
      return Refuse(error, "a block at byte " + std::to_string(at) + " claims " + std::to_string(size) +
                               " bytes, more than a block may hold");
    }
    const std::string_view payload = in.Bytes(size);
    if (in.Failed()) return Refuse(error, "the tape is cut short in the block at byte " + std::to_string(at));
    if (Fnv32(payload) != sum) return Refuse(error, "the block at byte " + std::to_string(at) + " is damaged");
    stream += payload;
  }
  return true;
}

bool IsReading(TokenKind kind) {
  switch (kind) {
    case TokenKind::Pass:
    case TokenKind::Menu:
    case TokenKind::Checksum:
    case TokenKind::End: return false;
    default: return true;
  }
}

// Menu commands a tape may hold: New game and a new pack begin a tape of
// their own, and Exit ends the program.
bool IsRecordedCommand(std::int64_t value) {
  if (value < 0 || value > static_cast<std::int64_t>(MenuCommand::About)) return false;
  const auto command = static_cast<MenuCommand>(value);
  return command != MenuCommand::NewGame && command != MenuCommand::Exit;
}

bool CheckStream(Tape& tape, std::string& error) {
  TokenCursor cursor(tape.stream);
  std::uint64_t steps = 0;
  bool inStep = false;
  bool hasTime = false;
  const auto damaged = [&](const std::string& what) { return Refuse(error, "the tape is damaged: " + what); };
  while (std::optional<Token> t = cursor.Next()) {
    if (IsReading(t->kind) && !inStep) return damaged("a reading outside any step");
    switch (t->kind) {
      case TokenKind::SameTime:
      case TokenKind::TimeDelta:
        if (!hasTime) return damaged("a time relative to none");
        break;
      case TokenKind::AbsoluteTime: hasTime = true; break;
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
        break;
      case TokenKind::Checksum: inStep = false; break;
      case TokenKind::End:
        if (!cursor.AtEnd()) return damaged("something follows its end");
        if (t->count != steps) {
          return damaged("it claims " + std::to_string(t->count) + " steps and holds " + std::to_string(steps));
        }
        tape.steps = steps;
        tape.result = GameResult{t->level, t->score, t->lives};
        return true;
      default: break;
    }
  }
  if (cursor.Damaged()) return damaged("bytes that are no reading");
  return Refuse(error, "the tape is cut short: it has no end");
}

}  // namespace

std::optional<Tape> ParseTape(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxTapeBytes) {
    error = "the tape is larger than any tape may be";
    return std::nullopt;
  }
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    error = "not a Quarzel tape";
    return std::nullopt;
  }
  ByteReader in(bytes.substr(kMagic.size()));
  const std::uint16_t version = in.U16();
  if (!in.Failed() && version != kFormatVersion) {
    error = "the tape is of format version " + std::to_string(version) + "; this game plays version " +
            std::to_string(kFormatVersion);
    return std::nullopt;
  }
  const std::uint32_t headerSize = in.U32();
  if (headerSize > kMaxHeaderBytes) {
    error = "the tape's header claims " + std::to_string(headerSize) + " bytes, more than a header may hold";
    return std::nullopt;
  }
  const std::size_t headerAt = kMagic.size() + in.Offset();
  if (in.Failed() || bytes.size() - headerAt < headerSize) {
    error = "the tape is cut short in its header";
    return std::nullopt;
  }
  Tape tape;
  ByteReader header(bytes.substr(headerAt, headerSize));
  ByteReader blocks(bytes.substr(headerAt + headerSize));
  if (!ReadHeader(header, tape, error) || !ReadBlocks(blocks, tape.stream, error) || !CheckStream(tape, error)) {
    return std::nullopt;
  }
  return tape;
}

std::optional<Tape> ReadTapeFile(const std::filesystem::path& file, std::string& error) {
  if (IsSpecialFile(file)) {
    error = "not a tape file: " + PathToUtf8(file);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the tape " + PathToUtf8(file);
    return std::nullopt;
  }
  // Read up to one byte more than a tape may hold, which tells a file that
  // is too large without reading all of it.
  std::string bytes;
  std::array<char, 1 << 16> chunk;
  while (bytes.size() <= kMaxTapeBytes && in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  return ParseTape(bytes, error);
}

std::uint64_t PackHash(const std::filesystem::path& pack) {
  if (IsSpecialFile(pack)) return 0;
  std::ifstream in(pack, std::ios::binary);
  if (!in) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Fnv64(bytes);
}

}  // namespace quarzel::tape

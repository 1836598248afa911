#include "tape/tape_salvage.h"

#include <memory>
#include <vector>

#include "app/game.h"
#include "app/menu_commands.h"
#include "core/unseen_ports.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_pack.h"
#include "tape/tape_player.h"
#include "tape/tape_reader.h"
#include "tape/tape_tokens.h"
#include "world/text_codec.h"

namespace quarzel::tape {
namespace {

// Where a block begins in the part file and where its payload begins in the
// joined stream.
struct BlockAt {
  std::size_t file = 0;
  std::size_t stream = 0;
};

// The whole blocks after the header, up to the first one cut short or
// damaged, and after them where that one begins.
struct WholeBlocks {
  std::string stream;
  std::vector<BlockAt> blocks;
};

std::optional<std::size_t> HeaderEnd(std::string_view part) {
  if (part.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  ByteReader in(part.substr(kMagic.size()));
  in.U16();
  const std::size_t size = in.U32();
  const std::size_t end = kMagic.size() + in.Offset() + size;
  if (in.Failed() || end > part.size()) return std::nullopt;
  return end;
}

WholeBlocks ReadWholeBlocks(std::string_view part, std::size_t headerEnd) {
  WholeBlocks whole;
  ByteReader in(part.substr(headerEnd));
  for (;;) {
    whole.blocks.push_back({headerEnd + in.Offset(), whole.stream.size()});
    const std::uint32_t size = in.U32();
    const std::uint32_t sum = in.U32();
    if (in.Failed() || size == 0 || size > kMaxBlockBytes) break;
    const std::string_view payload = in.Bytes(size);
    if (in.Failed() || Fnv32(payload) != sum) break;
    whole.stream += payload;
  }
  return whole;
}

// Where the last whole step ends in the stream. The recorder writes a
// step's checksum, and the next step, only after all of the step's readings;
// so a step is whole once either follows it.
struct WholeSteps {
  std::size_t end = 0;
  std::uint64_t count = 0;
  bool nameEntered = false;  // for the hiscore table, within them
  bool practice = false;     // the Practice command, within them
};

WholeSteps FindWholeSteps(std::string_view stream) {
  TokenCursor cursor(stream);
  WholeSteps whole;
  std::uint64_t steps = 0;
  bool nameEntered = false;
  bool practice = false;
  for (;;) {
    const std::size_t at = cursor.Offset();
    const std::optional<Token> t = cursor.Next();
    if (!t) break;
    switch (t->kind) {
      case TokenKind::Pass:
      case TokenKind::Menu:
        whole = {at, steps, nameEntered, practice};
        practice = practice || (t->kind == TokenKind::Menu && t->value == static_cast<int>(MenuCommand::Practice));
        ++steps;
        break;
      case TokenKind::Checksum: whole = {cursor.Offset(), steps, nameEntered, practice}; break;
      case TokenKind::TextAnswer: nameEntered = true; break;
      case TokenKind::End: return {at, steps, nameEntered, practice};
      default: break;
    }
  }
  return whole;
}

// How the game stood at the end of the tape when it is played here; nothing
// when it was recorded with other rules, its pack is not found or the game
// goes its own way before the last step. The end the tape holds is not
// asked. The pack is looked for as a replay looks for it, but not in the
// current folder, which is not the one the game had.
std::optional<GameResult> ResultPlayedHere(Tape& tape, const std::filesystem::path& dataFolder) {
  if (!CheckRules(tape)) return std::nullopt;
  const Result<std::filesystem::path> pack = FindTapePack(tape, {}, dataFolder);
  if (!pack || PackHash(*pack) != tape.packHash) return std::nullopt;
  tape.start.packPath = PathToUtf8(*pack);
  // The replay that finds a cut game's result shows nothing.
  UnseenPorts unseen;
  TapePlayer player(tape, unseen);
  const auto game =
      std::make_unique<Game>(player.PortsWith(unseen, unseen), GameFolders{dataFolder, {}, {}, {}, {}, {}});
  player.Start(*game);
  while (player.Step(*game)) {
  }
  if (player.StepsPlayed() != tape.steps) return std::nullopt;
  return player.Result();
}

}  // namespace

bool IsOfOtherVersion(std::string_view part) {
  if (part.substr(0, kMagic.size()) != kMagic) return false;
  ByteReader in(part.substr(kMagic.size()));
  const std::uint16_t version = in.U16();
  return !in.Failed() && version != kFormatVersion;
}

std::optional<SalvagedTape> SalvageTape(std::string_view part, const std::filesystem::path& programFolder) {
  // Cut off after its end was written, before it was named.
  if (const Result<Tape> whole = ParseTape(part)) {
    const WholeSteps steps = FindWholeSteps(whole->stream);
    return SalvagedTape{
        part.size(), {}, TapeSummary{whole->packPath, whole->result, steps.nameEntered, steps.practice}, false};
  }
  const std::optional<std::size_t> headerEnd = HeaderEnd(part);
  if (!headerEnd) return std::nullopt;
  const WholeBlocks blocks = ReadWholeBlocks(part, *headerEnd);
  const WholeSteps steps = FindWholeSteps(blocks.stream);
  if (steps.count == 0) return std::nullopt;
  // The blocks before the one the last whole step ends in stay; that one is
  // written again up to the step's end, followed by the end.
  std::size_t last = 0;
  while (last + 1 < blocks.blocks.size() && blocks.blocks[last + 1].stream <= steps.end) ++last;
  const BlockAt from = blocks.blocks[last];
  const std::string_view rest = std::string_view(blocks.stream).substr(from.stream, steps.end - from.stream);
  const auto tailEndingWith = [&](const GameResult& result) {
    std::string tail(rest);
    PutEndToken(tail, result, steps.count);
    return FramedBlocks(tail, kMaxBlockBytes);
  };

  SalvagedTape salvaged{from.file, tailEndingWith(GameResult{}), {}, true};
  Result<Tape> tape = ParseTape(std::string(part.substr(0, from.file)) + salvaged.tail);
  if (!tape) return std::nullopt;
  const GameSnapshot& start = tape->start;
  const GameResult began{start.levelNumber, start.score, start.lives};
  const GameResult result = ResultPlayedHere(*tape, programFolder).value_or(began);
  salvaged.tail = tailEndingWith(result);
  salvaged.summary = TapeSummary{tape->packPath, result, steps.nameEntered, steps.practice};
  return salvaged;
}

}  // namespace quarzel::tape

// Any bytes as a tape: the reader refuses them with a reason or accepts a
// tape whose start is a world the rules can run on, and playing it, in step
// or not, keeps the world sound, leaves one a tape may start from, and comes
// to an end. The mutator frames what it changes as the recorder would, so
// that most changes reach the start and the steps.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_player.h"
#include "tape/tape_reader.h"
#include "tape/tape_recorder.h"

using namespace quarzel;

namespace {

// A level with something of every kind of rule in it.
constexpr char kPack[] =
    "######################\r\n"
    "#*..o.7.%..!..x...mw.#\r\n"
    "#.  o o  ....7..<>^v #\r\n"
    "#....e.....7.....=.|.#\r\n"
    "######################\r\n"
    "\r\n";
constexpr std::uint64_t kMaxSteps = 20000;
constexpr std::uint64_t kStepsBetweenChecks = 50;

// The two parts of a tape that the reader reads on their own, with the
// framing around them set aside.
struct TapeContent {
  std::uint16_t version = tape::kFormatVersion;  // which the header record is written in
  std::string record;                            // the header record
  std::string stream;                            // the blocks' payloads, joined
};

// As much of both as the bytes hold, whatever their lengths and checksums say.
std::optional<TapeContent> Unframe(std::string_view bytes) {
  const std::size_t recordAt = tape::kMagic.size() + 6;
  if (bytes.size() < recordAt || bytes.substr(0, tape::kMagic.size()) != tape::kMagic) return std::nullopt;
  tape::ByteReader length(bytes.substr(tape::kMagic.size() + 2, 4));
  const std::size_t recordSize = std::min<std::size_t>(length.U32(), bytes.size() - recordAt);
  TapeContent content{tape::ByteReader(bytes.substr(tape::kMagic.size(), 2)).U16(),
                      std::string(bytes.substr(recordAt, recordSize)),
                      {}};
  for (std::size_t at = recordAt + recordSize; at + 8 <= bytes.size();) {
    tape::ByteReader frame(bytes.substr(at, 4));
    const std::size_t size = std::min<std::size_t>(frame.U32(), bytes.size() - at - 8);
    content.stream += bytes.substr(at + 8, size);
    at += 8 + size;
  }
  return content;
}

// A tape as the recorder frames one: the header's length and every block's
// checksum right.
std::string Frame(const TapeContent& content) {
  std::string out(tape::kMagic);
  tape::PutU16(out, content.version);
  tape::PutU32(out, static_cast<std::uint32_t>(content.record.size()));
  return out + content.record + tape::FramedBlocks(content.stream, tape::kBlockBytes);
}

void ReadAndPlay(std::string_view bytes) {
  const Result<tape::Tape> tape = tape::ParseTape(bytes);
  if (!tape) {
    fuzz::Check(!tape.error().empty(), "a refused tape is refused with a reason");
    return;
  }

  std::ostream sink(nullptr);
  VirtualClock logTime;
  fuzz::CheckingCanvas canvas;
  headless::LoggingSound sound(sink, logTime);
  headless::CommandLineUi ui(sink, "");
  tape::TapePlayer player(*tape, ui);
  Game game(player.PortsWith(canvas, sound), GameFolders{fuzz::ScratchPath(), fuzz::ScratchPath(), {}, {}, {}, {}});
  player.Start(game);
  game.world.packPath = "tape.quarzel";
  fuzz::CheckWorld(game);
  std::uint64_t steps = 0;
  while (steps < kMaxSteps && player.Step(game)) {
    if (++steps % kStepsBetweenChecks == 0) fuzz::CheckWorld(game);
  }
  fuzz::CheckWorld(game);
  fuzz::CheckStartable(game);
  fuzz::Check(player.Done() || steps == kMaxSteps, "a tape plays to its end or out of step");
  fuzz::Check(player.StepsPlayed() <= tape->steps, "a replay plays no more steps than the tape holds");
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Most mutations change the header record or the token stream of a tape,
// which is then framed again, so that they reach the start and the steps
// instead of stopping at a length or a checksum; the rest change the bytes
// as they are, framing and all.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::minstd_rand dice(seed);
  std::optional<TapeContent> content = Unframe(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!content || dice() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::string& part = dice() % 2 == 0 ? content->record : content->stream;
  // Room for the part to grow by, with the frame of one block more.
  const std::size_t around = Frame(*content).size() - part.size() + 8;
  if (around + part.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t before = part.size();
  part.resize(maxSize - around);
  part.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(part.data()), before, part.size()));
  const std::string framed = Frame(*content);
  if (framed.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(framed.begin(), framed.end(), data);
  return framed.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool packWritten = [] {
    fuzz::WriteBytes(fuzz::ScratchPath() / "tape.quarzel", kPack);
    return true;
  }();
  (void)packWritten;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAndPlay(bytes);
  return 0;
}

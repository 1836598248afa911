// Any bytes as a tape: the reader refuses them with a reason or accepts a
// tape whose start is a world the rules can run on, and playing it, in step
// or not, keeps the world sound and comes to an end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "tape/tape_bytes.h"
#include "tape/tape_format.h"
#include "tape/tape_player.h"
#include "tape/tape_reader.h"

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

// The bytes with every block's checksum made right, where the frames can be
// found, so that mutations also reach the readings inside the blocks.
std::string WithBlockSumsFixed(std::string bytes) {
  tape::ByteReader in(bytes);
  in.Bytes(tape::kMagic.size() + 2);
  std::size_t at = tape::kMagic.size() + 6 + in.U32();
  while (!in.Failed() && at + 8 <= bytes.size()) {
    tape::ByteReader frame(std::string_view(bytes).substr(at, 4));
    const std::size_t payloadSize = std::min<std::size_t>(frame.U32(), bytes.size() - at - 8);
    std::string sum;
    tape::PutU32(sum, tape::Fnv32(std::string_view(bytes).substr(at + 8, payloadSize)));
    bytes.replace(at + 4, 4, sum);
    at += 8 + payloadSize;
  }
  return bytes;
}

void ReadAndPlay(std::string_view bytes) {
  const Result<tape::Tape> tape = tape::ParseTape(bytes);
  if (!tape) {
    fuzz::Check(!tape.error().empty(), "a refused tape is refused with a reason");
    return;
  }

  std::ostream sink(nullptr);
  sim::VirtualClock logTime;
  fuzz::CheckingCanvas canvas;
  sim::LoggingSound sound(sink, logTime);
  sim::CommandLineUi ui(sink, "");
  tape::TapePlayer player(*tape, ui);
  Game game(player.PortsWith(canvas, sound), GameFolders{fuzz::ScratchFolder(), fuzz::ScratchFolder(), {}, {}, {}});
  player.Start(game);
  game.world.packPath = "tape.quarzel";
  fuzz::CheckWorld(game);
  std::uint64_t steps = 0;
  while (steps < kMaxSteps && player.Step(game)) {
    if (++steps % kStepsBetweenChecks == 0) fuzz::CheckWorld(game);
  }
  fuzz::CheckWorld(game);
  fuzz::Check(player.Done() || steps == kMaxSteps, "a tape plays to its end or out of step");
  fuzz::Check(player.StepsPlayed() <= tape->steps, "a replay plays no more steps than the tape holds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool packWritten = [] {
    fuzz::WriteBytes(fuzz::ScratchFolder() / "tape.quarzel", kPack);
    return true;
  }();
  (void)packWritten;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAndPlay(bytes);
  ReadAndPlay(WithBlockSumsFixed(std::string(bytes)));
  return 0;
}

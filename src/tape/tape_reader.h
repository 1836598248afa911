#pragma once

// Reads a tape file whole and checks its every part before anything of it
// is played, so that a damaged tape is refused, never half played.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tape/game_snapshot.h"
#include "tape/tape_steps.h"
#include "world/result.h"

namespace quarzel::tape {

// What a tape holds: a game from one of its beginnings to its end, or the
// record of a level, from the attempt's start to its exit.
enum class TapeKind : std::uint8_t { Game = 0, Record = 1 };

struct Tape {
  std::uint16_t rulesVersion = 0;
  std::string gameVersion;
  std::string packPath;  // as the recording game held it
  std::uint64_t packHash = 0;
  std::uint32_t seed = 0;
  TapeKind kind = TapeKind::Game;
  std::uint64_t draws = 0;  // the random numbers drawn from the seed on before the start
  GameSnapshot start;
  std::string stream;  // the blocks' tokens, joined
  GameResult result;   // as recorded
  std::uint64_t steps = 0;
};

// The bytes a tape file begins with, up to its first block: the magic, the
// format version and the header record of `tape`'s header fields and start.
std::string TapeStartBytes(const Tape& tape);

// Parses the bytes of a tape file, or says why they are no tape to play.
Result<Tape> ParseTape(std::string_view bytes);

Result<Tape> ReadTapeFile(const std::filesystem::path& file);

// Whether this build's rules play the tape: under other rules it would go
// its own way, so it is not played at all.
Result<> CheckRules(const Tape& tape);

// The hash a tape keeps of its pack's bytes; 0 when the file cannot be read.
std::uint64_t PackHash(const std::filesystem::path& pack);

}  // namespace quarzel::tape

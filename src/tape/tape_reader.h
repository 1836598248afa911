#pragma once

// Reads a tape file whole and checks its every part before anything of it
// is played, so that a damaged tape is refused, never half played.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tape/game_snapshot.h"
#include "tape/tape_steps.h"

namespace quarzel::tape {

struct Tape {
  std::string gameVersion;
  std::string packPath;  // as the recording game held it
  std::uint64_t packHash = 0;
  std::uint32_t seed = 0;
  GameSnapshot start;
  std::string stream;  // the blocks' tokens, joined
  GameResult result;   // as recorded
  std::uint64_t steps = 0;
};

// Parses the bytes of a tape file; on failure returns nothing with the
// reason in `error`.
std::optional<Tape> ParseTape(std::string_view bytes, std::string& error);

std::optional<Tape> ReadTapeFile(const std::filesystem::path& file, std::string& error);

// The hash a tape keeps of its pack's bytes; 0 when the file cannot be read.
std::uint64_t PackHash(const std::filesystem::path& pack);

}  // namespace quarzel::tape

#pragma once

// The constants of the tape file; docs/tapes.md describes the format.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarzel::tape {

inline constexpr std::string_view kMagic = "QZTAPE\r\n";
inline constexpr std::uint16_t kFormatVersion = 3;
// Version 2 is version 3 without what follows the start in the header: a
// tape of a whole game, its random source from its seed on.
inline constexpr std::uint16_t kOldestFormatVersion = 2;

// Limits a reader holds every tape to, so that no file makes it allocate
// without bound or run for ever: a ten-minute game takes some 100 KB.
inline constexpr std::size_t kMaxTapeBytes = 32u << 20;
inline constexpr std::size_t kMaxHeaderBytes = 4u << 20;
inline constexpr std::size_t kMaxBlockBytes = 64u << 10;
inline constexpr std::size_t kMaxTextBytes = 64u << 10;
// Clock readings in milliseconds stay far inside what a double holds exactly.
inline constexpr std::int64_t kMaxTimeMs = std::int64_t{1} << 50;

// The recorder fills a block to this size before it writes it.
inline constexpr std::size_t kBlockBytes = 16u << 10;

// A checksum of the world follows a step once this much tape time has
// passed since the previous one.
inline constexpr std::int64_t kChecksumEveryMs = 2000;

// Token bytes of the block stream. Each step (a pass or a menu command)
// begins with its token and the one clock reading the game sees throughout it.
namespace token {
inline constexpr std::uint8_t kSameTime = 0x01;  // the clock reading of the step before
// 0x21..0x3F: a clock reading that many milliseconds after the one before.
inline constexpr std::uint8_t kShortDeltaBase = 0x20;
inline constexpr std::uint8_t kShortDeltaLast = 0x3F;
inline constexpr std::uint8_t kLongDelta = 0x40;     // varint milliseconds after the one before
inline constexpr std::uint8_t kAbsoluteTime = 0x41;  // i64 milliseconds: the first reading of a tape
inline constexpr std::uint8_t kPass = 0x50;
inline constexpr std::uint8_t kMenu = 0x51;  // u8 command
inline constexpr std::uint8_t kTextAnswer = 0x52;
inline constexpr std::uint8_t kLevelAnswer = 0x53;
inline constexpr std::uint8_t kPackAnswer = 0x54;
inline constexpr std::uint8_t kEditorAnswer = 0x55;
inline constexpr std::uint8_t kChecksum = 0x56;
inline constexpr std::uint8_t kEnd = 0x57;
inline constexpr std::uint8_t kHiscoreTable = 0x58;  // u8 HiscoreRead, then five names and scores
// 0x81..0xBF: that many key queries answered "not pressed".
inline constexpr std::uint8_t kKeysUpBase = 0x80;
inline constexpr std::uint8_t kKeysUpLast = 0xBF;
// 0xC0..0xC4: a query of key (byte - 0xC0) answered "pressed".
inline constexpr std::uint8_t kKeyDownBase = 0xC0;
}  // namespace token

// How the game came by a hiscore table on tape.
enum class HiscoreRead : std::uint8_t {
  Read = 0,      // read as the file held it
  Entered = 1,   // with the game's result entered, and written
  Unwritten = 2  // with the result entered, but the file could not be written
};

}  // namespace quarzel::tape

#pragma once

// Reads the token stream of a tape's blocks one token at a time, and
// writes the token that ends it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persist/hiscore_table.h"
#include "tape/tape_bytes.h"
#include "tape/tape_steps.h"

namespace quarzel::tape {

enum class TokenKind {
  SameTime,      // a reading equal to the one before
  TimeDelta,     // a reading `value` ms after the one before
  AbsoluteTime,  // a reading of `value` ms
  KeysUp,        // `count` key queries answered "not pressed"
  KeyDown,       // a query of key `value` answered "pressed"
  Pass,
  Menu,          // menu command `value`
  TextAnswer,    // `text`
  LevelAnswer,   // `has` and level `value`
  PackAnswer,    // kind `value` and `text`
  EditorAnswer,  // `has` and `text`
  Checksum,      // `value`
  End,           // `result` and `count` steps
  HiscoreTable,  // HiscoreRead `value` and `table`
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::int64_t value = 0;
  std::uint64_t count = 0;
  bool has = false;
  std::string text;
  std::int16_t level = 0;  // End: the result
  std::int32_t score = 0;
  std::int32_t lives = 0;
  quarzel::HiscoreTable table;
};

class TokenCursor {
 public:
  explicit TokenCursor(std::string_view stream) : stream_(stream) {}

  // The next token, consumed; nothing at the end of the stream or at bytes
  // that are no token, and Damaged() tells the two apart.
  std::optional<Token> Next();
  // The next token, left in place.
  std::optional<Token> Peek() const;

  bool AtEnd() const { return at_ == stream_.size(); }
  // Where the next token begins.
  std::size_t Offset() const { return at_; }
  bool Damaged() const { return damaged_; }

 private:
  std::optional<Token> Decode(std::size_t& at) const;

  std::string_view stream_;
  std::size_t at_ = 0;
  bool damaged_ = false;
};

// The end of a tape: how its game ended and the number of steps it holds.
void PutEndToken(std::string& out, const GameResult& result, std::uint64_t steps);

}  // namespace quarzel::tape

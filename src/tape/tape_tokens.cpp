#include "tape/tape_tokens.h"

#include "core/ports.h"
#include "tape/tape_format.h"

namespace quarzel::tape {
namespace {

// A tape names keys and the pack chooser's answers by these numbers; the
// game's must stay the same.
static_assert(static_cast<int>(Key::Left) == 0 && static_cast<int>(Key::Right) == 1 && static_cast<int>(Key::Up) == 2 &&
              static_cast<int>(Key::Down) == 3 && static_cast<int>(Key::Space) == 4);
static_assert(static_cast<int>(PackChoiceKind::Cancelled) == 1 && static_cast<int>(PackChoiceKind::Closed) == 2);

// Both bounds are included.
bool FitsIn(std::int64_t value, std::int64_t low, std::int64_t high) {
  return value >= low && value <= high;
}

}  // namespace

std::optional<Token> TokenCursor::Next() {
  if (AtEnd()) return std::nullopt;
  // Decode moves at_ only when it succeeds. After damage the cursor stays on the bad token, so
  // AtEnd() remains false and a further call fails at the same place.
  std::optional<Token> token = Decode(at_);
  if (!token) damaged_ = true;
  return token;
}

std::optional<Token> TokenCursor::Peek() const {
  // Decoding moves this copy, so the cursor stays put; bad bytes give nothing here, and damaged_
  // is set only once Next meets them.
  std::size_t at = at_;
  if (AtEnd()) return std::nullopt;
  return Decode(at);
}

std::optional<Token> TokenCursor::Decode(std::size_t& at) const {
  ByteReader in(stream_.substr(at));
  const std::uint8_t byte = in.U8();
  Token t;
  if (byte == token::kSameTime) {
    t.kind = TokenKind::SameTime;
  } else if (byte > token::kShortDeltaBase && byte <= token::kShortDeltaLast) {
    t.kind = TokenKind::TimeDelta;
    t.value = byte - token::kShortDeltaBase;
  } else if (byte > token::kKeysUpBase && byte <= token::kKeysUpLast) {
    t.kind = TokenKind::KeysUp;
    t.count = byte - token::kKeysUpBase;
  } else if (byte >= token::kKeyDownBase && byte <= token::kKeyDownBase + static_cast<int>(Key::Space)) {
    t.kind = TokenKind::KeyDown;
    t.value = byte - token::kKeyDownBase;
  } else {
    switch (byte) {
      case token::kLongDelta:
        t.kind = TokenKind::TimeDelta;
        t.value = static_cast<std::int64_t>(in.Varint());
        if (!FitsIn(t.value, 1, kMaxTimeMs)) in.Fail();
        break;
      case token::kAbsoluteTime:
        t.kind = TokenKind::AbsoluteTime;
        t.value = in.I64();
        if (!FitsIn(t.value, 0, kMaxTimeMs)) in.Fail();
        break;
      case token::kPass: t.kind = TokenKind::Pass; break;
      case token::kMenu:
        t.kind = TokenKind::Menu;
        t.value = in.U8();
        break;
      case token::kTextAnswer:
        t.kind = TokenKind::TextAnswer;
        t.text = in.Text(kMaxTextBytes);
        break;
      case token::kLevelAnswer:
        t.kind = TokenKind::LevelAnswer;
        t.has = in.U8() == 1;
        if (t.has) t.value = in.SignedVarint();
        if (!FitsIn(t.value, INT16_MIN, INT16_MAX)) in.Fail();
        break;
      case token::kPackAnswer:
        t.kind = TokenKind::PackAnswer;
        t.value = in.U8();
        t.text = in.Text(kMaxTextBytes);
        break;
      case token::kEditorAnswer:
        t.kind = TokenKind::EditorAnswer;
        t.has = in.U8() == 1;
        if (t.has) t.text = in.Text(kMaxTextBytes);
        break;
      case token::kChecksum:
        t.kind = TokenKind::Checksum;
        t.value = in.U32();
        break;
      case token::kEnd: {
        t.kind = TokenKind::End;
        const std::int64_t level = in.SignedVarint();
        const std::int64_t score = in.SignedVarint();
        const std::int64_t lives = in.SignedVarint();
        t.count = in.Varint();
        if (!FitsIn(level, INT16_MIN, INT16_MAX) || !FitsIn(score, INT32_MIN, INT32_MAX) ||
            !FitsIn(lives, INT32_MIN, INT32_MAX)) {
          in.Fail();
        }
        t.level = static_cast<std::int16_t>(level);
        t.score = static_cast<std::int32_t>(score);
        t.lives = static_cast<std::int32_t>(lives);
        break;
      }
      case token::kHiscoreTable:
        t.kind = TokenKind::HiscoreTable;
        t.value = in.U8();
        if (t.value > static_cast<int>(HiscoreRead::Unwritten)) in.Fail();
        for (HiscoreEntry& entry : t.table.entries) {
          entry.name = in.Text(kMaxTextBytes);
          const std::int64_t score = in.SignedVarint();
          if (!FitsIn(score, INT32_MIN, INT32_MAX)) in.Fail();
          entry.score = static_cast<std::int32_t>(score);
        }
        break;
      default: in.Fail();
    }
  }
  if (in.Failed()) return std::nullopt;
  at += in.Offset();
  return t;
}

void PutEndToken(std::string& out, const GameResult& result, std::uint64_t steps) {
  PutU8(out, token::kEnd);
  PutSignedVarint(out, result.level);
  PutSignedVarint(out, result.score);
  PutSignedVarint(out, result.lives);
  PutVarint(out, steps);
}

}  // namespace quarzel::tape

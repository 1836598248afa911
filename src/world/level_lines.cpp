/*
 * Sorts lines by walking a fixed list of header kinds. slot_ keeps the place between calls, so a
 * header may be missing but not repeated or out of order, and a map row starts the walk again.
 */
#include "world/level_lines.h"

#include <array>

#include "world/leading_number.h"

namespace quarzel {
namespace {

bool StartsWith(std::string_view text, char c) {
  return !text.empty() && text.front() == c;
}

bool IsHeader(LevelLineKind kind, std::string_view line) {
  switch (kind) {
    case LevelLineKind::Comment: return StartsWith(line, ';');
    case LevelLineKind::Count: return ReadLeadingNumber(line) != 0;
    case LevelLineKind::Solution: return StartsWith(line, '!');
    case LevelLineKind::MagicTime: return StartsWith(line, '%');
    case LevelLineKind::MapRow: break;
  }
  return false;
}

constexpr std::array kHeaderOrder = {LevelLineKind::Comment, LevelLineKind::Count, LevelLineKind::Solution,
                                     LevelLineKind::MagicTime};

}  // namespace

LevelLineKind LevelLineClassifier::Next(std::string_view line) {
  // After a ";" line slot_ is 1. A "!" line then fails as a count, matches at 2 and leaves 3, so a
  // count line coming next is a map row.
  for (; slot_ < static_cast<int>(kHeaderOrder.size()); ++slot_) {
    const LevelLineKind kind = kHeaderOrder[static_cast<std::size_t>(slot_)];
    if (IsHeader(kind, line)) {
      ++slot_;
      return kind;
    }
  }
  slot_ = 0;
  return LevelLineKind::MapRow;
}

}  // namespace quarzel

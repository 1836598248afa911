#include "world/tile_kind.h"

#include <array>
#include <string_view>

namespace quarzel {
namespace {

// Every byte's cell code, from the letters of the table.
constexpr std::array<TileKind, 256> kTileOfLetter = [] {
  std::array<TileKind, 256> tiles{};
  tiles.fill(TileKind::Empty);
  for (const TileTraits& t : kTileTable) {
    // Kinds without a letter are skipped, or the zero byte would read as the last of them instead
    // of Empty.
    if (t.letter != '\0') tiles[static_cast<unsigned char>(t.letter)] = t.kind;
  }
  tiles[static_cast<unsigned char>(kPlayerTraits.letter)] = TileKind::Player;
  return tiles;
}();

constexpr bool InCodeOrder() {
  for (int code = 0; code < kTileKindCount; ++code) {
    if (Code(kTileTable[code].kind) != code) return false;
  }
  return true;
}
static_assert(InCodeOrder(), "row i of the tile table is the kind of code i");

// The game's frame-count text: digit i is the frame count of code i.
constexpr bool FramesAre(std::string_view digits) {
  if (digits.size() != kTileKindCount) return false;
  for (int code = 0; code < kTileKindCount; ++code) {
    if (kTileTable[code].frames != digits[static_cast<std::size_t>(code)] - '0') return false;
  }
  return true;
}
static_assert(FramesAre("00000009644402000000"), "the frame counts are those of the frame-count text");

// With a shared letter, the later row would silently replace the earlier one in kTileOfLetter.
constexpr bool LettersDiffer() {
  for (const TileTraits& a : kTileTable) {
    if (a.letter == '\0') continue;
    if (a.letter == kPlayerTraits.letter) return false;
    for (const TileTraits& b : kTileTable) {
      if (&a != &b && a.letter == b.letter) return false;
    }
  }
  return true;
}
static_assert(LettersDiffer(), "no two kinds share a map letter");

// The pack checker and the editor's palette name every kind a map holds.
constexpr bool NamedWhenInMaps(const TileTraits& t) {
  const bool inMaps = t.letter != '\0';
  return (t.name != nullptr) == inMaps && (t.label != nullptr) == inMaps && (t.labelEn != nullptr) == inMaps;
}
constexpr bool EveryMapKindNamed() {
  for (const TileTraits& t : kTileTable) {
    if (!NamedWhenInMaps(t)) return false;
  }
  return NamedWhenInMaps(kPlayerTraits) && NamedWhenInMaps(kPassMarkerTraits);
}
static_assert(EveryMapKindNamed(), "a kind has its names exactly when it has a map letter");

}  // namespace

TileKind TileForExactLetter(char letter) {
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  return kTileOfLetter[static_cast<unsigned char>(letter)];
}

TileKind TileForLetter(char letter) {
  // Only ASCII letters fold; bytes of other scripts stay as they are.
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  return TileForExactLetter(letter);
}

}  // namespace quarzel

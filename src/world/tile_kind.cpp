/*
 * Turns map letters into cell codes through a 256-entry table built at compile time from the tile
 * traits. The build stops if the rows leave code order or two kinds share a letter. Both lookups
 * use this table, one of them after folding case.
 */
#include "world/tile_kind.h"

#include <array>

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

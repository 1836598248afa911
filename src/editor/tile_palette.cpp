#include "editor/tile_palette.h"

#include <algorithm>

#include "core/ports.h"

namespace quarzel::editor {
namespace {

constexpr bool Offered(TileKind kind, int times) {
  return std::count(kPalette.begin(), kPalette.end(), kind) == times;
}

// A kind a map can hold is offered once, and no other kind.
constexpr bool OffersEveryMapKindOnce() {
  int mapKinds = 1;  // the player
  for (const TileTraits& t : kTileTable) {
    const bool inMaps = t.letter != '\0';
    if (!Offered(t.kind, inMaps ? 1 : 0)) return false;
    if (inMaps) ++mapKinds;
  }
  return Offered(TileKind::Player, 1) && kPalette.size() == static_cast<std::size_t>(mapKinds);
}
static_assert(OffersEveryMapKindOnce(), "the palette offers every kind with a map letter once, and the player");

}  // namespace

int StripForTile(TileKind kind) {
  return kind == TileKind::Player ? kPlayerRightStrip : Code(kind);
}

}  // namespace quarzel::editor

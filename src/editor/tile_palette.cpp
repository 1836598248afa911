/*
 * Maps a tile to its sprite strip, the player being the exception.
 */
#include "editor/tile_palette.h"

#include "core/ports.h"

namespace quarzel::editor {

int StripForTile(TileKind kind) {
  return kind == TileKind::Player ? kPlayerRightStrip : Code(kind);
}

}  // namespace quarzel::editor

#pragma once

#include <array>

#include "world/tile_kind.h"

namespace quarzel::editor {

// The kinds the palette offers, in its order: every kind with a map letter,
// Empty (the space) among them, and the player. Their letters and names are
// the tile table's.
inline constexpr std::array kPalette = {
    TileKind::Empty,        TileKind::Dirt,         TileKind::SteelWall, TileKind::BrickWall,
    TileKind::Player,       TileKind::ExitClosed,   TileKind::Boulder,   TileKind::Crystal,
    TileKind::Crawler,      TileKind::Butterfly,    TileKind::Amoeba,    TileKind::MagicWallDormant,
    TileKind::GrowingWallH, TileKind::GrowingWallV, TileKind::ArrowLeft, TileKind::ArrowRight,
    TileKind::ArrowUp,      TileKind::ArrowDown,
};

// The sprite strip that shows a tile in the editor: the player faces right.
int StripForTile(TileKind kind);

}  // namespace quarzel::editor

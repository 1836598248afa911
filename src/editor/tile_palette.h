#pragma once

#include <array>

#include "world/tile_kind.h"

namespace quarzel::editor {

// A map letter the palette offers, with its names for the tooltip.
struct PaletteEntry {
  char letter;
  const char* russian;
  const char* english;
};

// Every letter the loader knows, and the space for Empty, in the order of the
// palette.
inline constexpr std::array<PaletteEntry, 18> kPalette = {{
    {' ', "Пусто", "Empty"},
    {'.', "Земля", "Dirt"},
    {'#', "Стальная стена", "Steel wall"},
    {'w', "Кирпичная стена", "Brick wall"},
    {'*', "Игрок", "Player"},
    {'e', "Выход", "Exit"},
    {'o', "Валун", "Boulder"},
    {'7', "Кристалл", "Crystal"},
    {'%', "Ползун", "Crawler"},
    {'!', "Бабочка", "Butterfly"},
    {'x', "Амёба", "Amoeba"},
    {'m', "Волшебная стена", "Magic wall"},
    {'=', "Стена, растущая вбок", "Wall growing sideways"},
    {'|', "Стена, растущая вверх и вниз", "Wall growing up and down"},
    {'<', "Стрела влево", "Arrow left"},
    {'>', "Стрела вправо", "Arrow right"},
    {'^', "Стрела вверх", "Arrow up"},
    {'v', "Стрела вниз", "Arrow down"},
}};

// The sprite strip that shows a tile in the editor: the player faces right.
int StripForTile(TileKind kind);

}  // namespace quarzel::editor

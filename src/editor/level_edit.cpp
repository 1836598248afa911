/*
 * Reads and changes the letter grid of a PackLevel, whose rows may differ in length. MapWidth and
 * MapHeight set the bounds, InsideMap tests them, and LetterAt and SetLetter build on it, so
 * callers can pass cells outside the map without harm. LineCells, RectangleCells and FloodCells
 * only compute cells for a caller to paint, while ResizeLevel and NewLevel return whole levels.
 */
#include "editor/level_edit.h"

#include <algorithm>
#include <cstdlib>

#include "world/tile_kind.h"
#include "world/world_state.h"

namespace quarzel::editor {
namespace {

// A butterfly's blast leaves at most a 3 x 3 block of crystals.
constexpr int kCrystalsPerButterfly = 9;

}  // namespace

int MapWidth(const PackLevel& level) {
  int width = 0;
  for (const std::string& row : level.rows) width = std::max(width, static_cast<int>(row.size()));
  return std::min(width, kMaxLevelSize);
}

int MapHeight(const PackLevel& level) {
  return std::min(static_cast<int>(level.rows.size()), kMaxLevelSize);
}

bool InsideMap(const PackLevel& level, CellPos cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < MapWidth(level) && cell.y < MapHeight(level);
}

char LetterAt(const PackLevel& level, CellPos cell) {
  if (!InsideMap(level, cell)) return ' ';
  const std::string& row = level.rows[static_cast<std::size_t>(cell.y)];
  return cell.x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(cell.x)] : ' ';
}

void SetLetter(PackLevel& level, CellPos cell, char letter) {
  if (!InsideMap(level, cell)) return;
  std::string& row = level.rows[static_cast<std::size_t>(cell.y)];
  // The cell lies within the longest row, so padding this one never widens the map.
  if (cell.x >= static_cast<int>(row.size())) row.resize(static_cast<std::size_t>(cell.x) + 1, ' ');
  row[static_cast<std::size_t>(cell.x)] = letter;
}

// Steps from cell to cell, with error tracking the distance from the true line. From (0, 0) to (3,
// 1) it starts at 3 - 1 = 2 and yields (0, 0), (1, 0), (2, 1), (3, 1).
std::vector<CellPos> LineCells(CellPos from, CellPos to) {
  std::vector<CellPos> cells;
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (CellPos at = from;;) {
    cells.push_back(at);
    if (at == to) break;
    // Both tests use the value from before either step, so x and y can move together in one
    // diagonal step.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.y += sy;
    }
  }
  return cells;
}

std::vector<CellPos> RectangleCells(CellPos a, CellPos b, bool filled) {
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  std::vector<CellPos> cells;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (filled || y == top || y == bottom || x == left || x == right) cells.push_back({x, y});
    }
  }
  return cells;
}

// Uses an explicit stack instead of recursion, so a large region cannot exhaust the call stack.
// Cells are compared by TileKind, not by letter.
std::vector<CellPos> FloodCells(const PackLevel& level, CellPos start) {
  if (!InsideMap(level, start)) return {};
  const TileKind kind = TileForLetter(LetterAt(level, start));
  const int width = MapWidth(level);
  std::vector<bool> seen(static_cast<std::size_t>(width * MapHeight(level)), false);
  const auto index = [&](CellPos c) { return static_cast<std::size_t>(c.y * width + c.x); };
  std::vector<CellPos> cells;
  std::vector<CellPos> pending{start};
  seen[index(start)] = true;
  while (!pending.empty()) {
    const CellPos c = pending.back();
    pending.pop_back();
    cells.push_back(c);
    for (const CellPos n :
         {CellPos{c.x + 1, c.y}, CellPos{c.x - 1, c.y}, CellPos{c.x, c.y + 1}, CellPos{c.x, c.y - 1}}) {
      // InsideMap comes first because index is valid only for map cells.
      if (!InsideMap(level, n) || seen[index(n)] || TileForLetter(LetterAt(level, n)) != kind) continue;
      // Marked when queued, not when taken, so a cell next to several others is queued once.
      seen[index(n)] = true;
      pending.push_back(n);
    }
  }
  return cells;
}

int LevelYield::Total() const {
  return crystals + kCrystalsPerButterfly * butterflies + boulderCrystals;
}

LevelYield CountYield(const PackLevel& level) {
  LevelYield yield;
  int boulders = 0;
  bool magicWalls = false;
  for (int y = 0; y < MapHeight(level); ++y) {
    for (int x = 0; x < MapWidth(level); ++x) {
      switch (TileForLetter(LetterAt(level, {x, y}))) {
        case TileKind::Crystal: ++yield.crystals; break;
        case TileKind::Butterfly: ++yield.butterflies; break;
        case TileKind::Boulder: ++boulders; break;
        case TileKind::MagicWallDormant: magicWalls = true; break;
        default: break;
      }
    }
  }
  // Decided after the scan, as a magic wall may come after the boulders. With 5 crystals, 2
  // butterflies and 4 boulders Total gives 27 when a magic wall is present, otherwise 23.
  yield.boulderCrystals = magicWalls ? boulders : 0;
  return yield;
}

// Builds the new map cell by cell, looking up for each the old cell that lands there. Widening 20
// to 25 at the Start side gives shiftX = 5, so old column 0 moves to 5; narrowing 25 to 20 gives
// -5, and old columns 0 to 4 drop out. Sizes outside 1..kMaxLevelSize are clamped.
PackLevel ResizeLevel(const PackLevel& level, const ResizeRequest& request) {
  const int oldWidth = MapWidth(level), oldHeight = MapHeight(level);
  const int width = std::clamp(request.width, 1, kMaxLevelSize);
  const int height = std::clamp(request.height, 1, kMaxLevelSize);
  // Old cell (x, y) lands at (x + shiftX, y + shiftY).
  const int shiftX = request.horizontal == GrowSide::Start ? width - oldWidth : 0;
  const int shiftY = request.vertical == GrowSide::Start ? height - oldHeight : 0;
  // The old border on a side that moved, which would stand inside the new map.
  const auto onMovedBorder = [&](CellPos old) {
    // A Start side moves old column 0, an End side the last one; an unchanged width moves neither.
    if (oldWidth != width && old.x == (shiftX != 0 ? 0 : oldWidth - 1)) return true;
    return oldHeight != height && old.y == (shiftY != 0 ? 0 : oldHeight - 1);
  };
  PackLevel resized = level;
  resized.rows.assign(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), request.fill));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const CellPos old{x - shiftX, y - shiftY};
      char letter = InsideMap(level, old) ? LetterAt(level, old) : request.fill;
      if (request.steelBorder && InsideMap(level, old) && onMovedBorder(old) &&
          TileForLetter(letter) == TileKind::SteelWall)
        letter = request.fill;
      // Must follow the clearing above: widening at the End side clears the old top right corner,
      // which still lies on the new top row and has to be steel again.
      if (request.steelBorder && (x == 0 || y == 0 || x == width - 1 || y == height - 1)) letter = '#';
      resized.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = letter;
    }
  }
  return resized;
}

PackLevel NewLevel() {
  // An empty PackLevel has no cells inside its map, so ResizeLevel takes every cell from the fill
  // letter before it sets the border.
  PackLevel level =
      ResizeLevel(PackLevel{}, {kMinLevelWidth, kMinLevelHeight, GrowSide::End, GrowSide::End, '.', true});
  SetLetter(level, {1, 1}, '*');
  SetLetter(level, {kMinLevelWidth - 2, kMinLevelHeight - 2}, 'e');
  SetLetter(level, {kMinLevelWidth / 2, kMinLevelHeight / 2}, '7');
  return level;
}

LetterBlock CopyBlock(const PackLevel& level, CellPos a, CellPos b) {
  const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  LetterBlock block;
  for (int y = top; y <= bottom; ++y) {
    std::string line;
    // Cells outside the map read as spaces, so every line has the full width of the block.
    for (int x = left; x <= right; ++x) line += LetterAt(level, {x, y});
    block.push_back(line);
  }
  return block;
}

// Rows may differ in length; cells to the right of a short row keep their letters, while a space
// in the block overwrites.
void PasteBlock(PackLevel& level, const LetterBlock& block, CellPos at) {
  for (std::size_t y = 0; y < block.size(); ++y) {
    for (std::size_t x = 0; x < block[y].size(); ++x)
      SetLetter(level, {at.x + static_cast<int>(x), at.y + static_cast<int>(y)}, block[y][x]);
  }
}

}  // namespace quarzel::editor

#pragma once

// The edits of a level's map, on cells counted from 0 at the top left. Each
// returns the cells it touches or changes the level it is given; the canvas
// turns them into undoable commands.

#include <string>
#include <vector>

#include "editor/pack_document.h"

namespace quarzel::editor {

struct CellPos {
  int x = 0;
  int y = 0;
  bool operator==(const CellPos&) const = default;
};

// The map as the loader stores it: the longest row, at most 200 cells, and
// at most 200 rows.
int MapWidth(const PackLevel& level);
int MapHeight(const PackLevel& level);
bool InsideMap(const PackLevel& level, CellPos cell);

// The letter of a cell; right of a short row that is a space, as the game
// reads it.
char LetterAt(const PackLevel& level, CellPos cell);
// Writes a letter into a cell of the map, filling a short row with spaces up
// to it. Cells outside the map are left alone.
void SetLetter(PackLevel& level, CellPos cell, char letter);

// The cells of a straight line from `from` to `to`, both included.
std::vector<CellPos> LineCells(CellPos from, CellPos to);
// The cells of the rectangle with corners `a` and `b`: its outline or all.
std::vector<CellPos> RectangleCells(CellPos a, CellPos b, bool filled);
// The cells reachable from `start` through side neighbours that read as the
// same tile as it (upper- and lower-case letters alike).
std::vector<CellPos> FloodCells(const PackLevel& level, CellPos start);

// What a level can yield towards its crystal count: its crystals, 9 for each
// butterfly, and its boulders when magic walls can turn them.
struct LevelYield {
  int crystals = 0;
  int butterflies = 0;
  int boulderCrystals = 0;
  int Total() const;
};
LevelYield CountYield(const PackLevel& level);

// Which side of the map moves when it is resized.
enum class GrowSide { End, Start };  // right or bottom / left or top

struct ResizeRequest {
  int width = 0;   // 1..200
  int height = 0;  // 1..200
  GrowSide horizontal = GrowSide::End;
  GrowSide vertical = GrowSide::End;
  char fill = ' ';          // the letter of new cells
  bool steelBorder = true;  // the outermost cells become steel wall
};
// The level with its map resized; its headers stay. With steelBorder the old
// steel on a side that moved is filled like new cells, so no wall is left
// standing inside.
PackLevel ResizeLevel(const PackLevel& level, const ResizeRequest& request);

// A fresh level of the smallest size the game shows: dirt inside a steel
// border, the player at the top left, a crystal in the middle and the exit at
// the bottom right: a level the checker finds clean.
PackLevel NewLevel();

// A rectangle of letters, row by row, as copied and pasted.
using LetterBlock = std::vector<std::string>;
LetterBlock CopyBlock(const PackLevel& level, CellPos a, CellPos b);
// Pastes with its top left at `at`; what falls outside the map is dropped.
void PasteBlock(PackLevel& level, const LetterBlock& block, CellPos at);

}  // namespace quarzel::editor

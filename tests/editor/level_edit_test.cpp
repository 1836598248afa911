#include "editor/level_edit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "check/pack_checker.h"
#include "editor/checker_panel.h"

namespace quarzel::editor {
namespace {

// Sets the rows alone; the headers keep their default values.
PackLevel Map(std::vector<std::string> rows) {
  PackLevel level;
  level.rows = std::move(rows);
  return level;
}

// Orders cells by row, then by column, so the shapes can be compared without fixing the order in
// which a function lists them.
std::vector<CellPos> Sorted(std::vector<CellPos> cells) {
  std::sort(cells.begin(), cells.end(), [](CellPos a, CellPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return cells;
}

TEST(LevelCells, LettersOfShortRowsReadAsSpaceAndPaintingFillsTheRow) {
  PackLevel level = Map({"#####", "#*"});
  // The longest row sets the width, so the two-letter row below still counts as five columns wide.
  EXPECT_EQ(MapWidth(level), 5);
  EXPECT_EQ(LetterAt(level, {3, 1}), ' ');
  EXPECT_EQ(LetterAt(level, {5, 0}), ' ');  // outside
  // Column 2 is padded with a space to reach column 3, and the row then stops at four letters
  // instead of growing to the full width.
  SetLetter(level, {3, 1}, 'e');
  EXPECT_EQ(level.rows[1], "#* e");
  SetLetter(level, {5, 1}, 'e');  // outside the map: no change
  // The map has rows 0 and 1, so this is outside too and must not add a row.
  SetLetter(level, {0, 2}, 'e');
  EXPECT_EQ(level.rows, (std::vector<std::string>{"#####", "#* e"}));
}

TEST(LevelCells, LinesRectanglesAndFills) {
  struct Case {
    const char* name;
    std::vector<CellPos> cells;
    std::vector<CellPos> expected;
  };
  // The open cell (3,2) touches (2,1) at a corner alone, so the two fills below show that a fill
  // does not cross diagonally.
  const PackLevel rooms = Map({"#####", "#..##", "#.#.#", "#####"});
  const Case cases[] = {
      {"a single cell", LineCells({2, 2}, {2, 2}), {{2, 2}}},
      {"a line to the left", LineCells({3, 0}, {0, 0}), {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"a diagonal", LineCells({0, 0}, {2, 2}), {{0, 0}, {1, 1}, {2, 2}}},
      {"a steep line", LineCells({0, 0}, {1, 3}), {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {"an outline",
       RectangleCells({2, 2}, {0, 0}, false),
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"a filled rectangle", RectangleCells({0, 0}, {1, 1}, true), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"a fill stops at other tiles", FloodCells(rooms, {1, 1}), {{1, 1}, {2, 1}, {1, 2}}},
      {"a fill of one cell", FloodCells(rooms, {3, 2}), {{3, 2}}},
      {"a fill outside the map", FloodCells(rooms, {9, 9}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.cells), Sorted(c.expected)) << c.name;
  // Upper and lower case read as the same tile.
  EXPECT_EQ(FloodCells(Map({"wWw#"}), {0, 0}).size(), 3u);
}

TEST(LevelResize, GrowsAndShrinksOnTheChosenSides) {
  const PackLevel level = Map({"####", "#*e#", "####"});
  struct Case {
    const char* name;
    ResizeRequest request;
    std::vector<std::string> rows;
  };
  // A request gives width, height, the side that changes across and down, the letter for new cells
  // and whether to keep the border. With the border kept, "#*e#" widened to 6 becomes "#*e..#":
  // new cells go inside the wall. Without it they go outside, as the row "...." does. Shrinking
  // from the right to 3 with the border drops the exit, not the wall.
  const Case cases[] = {
      {"wider to the right, border kept",
       {6, 3, GrowSide::End, GrowSide::End, '.', true},
       {"######", "#*e..#", "######"}},
      {"wider to the left, border kept",
       {6, 3, GrowSide::Start, GrowSide::End, '.', true},
       {"######", "#..*e#", "######"}},
      {"higher at the top, border kept",
       {4, 4, GrowSide::End, GrowSide::Start, ' ', true},
       {"####", "#  #", "#*e#", "####"}},
      {"higher at the bottom without border",
       {4, 4, GrowSide::End, GrowSide::End, '.', false},
       {"####", "#*e#", "####", "...."}},
      {"narrower from the right, border kept", {3, 3, GrowSide::End, GrowSide::End, '.', true}, {"###", "#*#", "###"}},
      {"narrower from the left, without border",
       {2, 3, GrowSide::Start, GrowSide::End, '.', false},
       {"##", "e#", "##"}},
      {"a size past the limits is clamped", {0, 1, GrowSide::End, GrowSide::End, '.', false}, {"#"}},
  };
  for (const Case& c : cases) {
    const PackLevel resized = ResizeLevel(level, c.request);
    EXPECT_EQ(resized.rows, c.rows) << c.name;
  }
  const PackLevel biggest = ResizeLevel(level, {500, 300, GrowSide::End, GrowSide::End, '.', true});
  EXPECT_EQ(MapWidth(biggest), 200);
  EXPECT_EQ(MapHeight(biggest), 200);
  // Index 199 is the bottom row after clamping to 200, so the border has moved out to the new
  // edge.
  EXPECT_EQ(biggest.rows[199], std::string(200, '#'));
}

TEST(LevelResize, KeepsTheHeaders) {
  PackLevel level = Map({"#*e#"});
  level.comment = "name=x";
  level.count = "3";
  const PackLevel resized = ResizeLevel(level, {5, 5, GrowSide::End, GrowSide::End, '.', true});
  EXPECT_EQ(resized.comment, level.comment);
  EXPECT_EQ(resized.count, level.count);
}

TEST(LevelBlocks, CopyAndPasteKeepLettersAndDropWhatFallsOutside) {
  const PackLevel from = Map({"#####", "#*o7#", "#####"});
  // The corners may come in either order: (3,1) and (1,0) give columns 1 to 3 of rows 0 and 1.
  const LetterBlock block = CopyBlock(from, {3, 1}, {1, 0});
  EXPECT_EQ(block, (LetterBlock{"###", "*o7"}));
  PackLevel to = Map({"....", "....", "...."});
  // Pasted at column 2 of a map four wide, the third letter of both block rows falls outside, so
  // "*o7" leaves "*o".
  PasteBlock(to, block, {2, 1});
  EXPECT_EQ(to.rows, (std::vector<std::string>{"....", "..##", "..*o"}));
}

TEST(LevelYieldCount, CountsCrystalsButterfliesAndBouldersOnlyWithMagicWalls) {
  struct Case {
    std::vector<std::string> rows;
    int total;
  };
  // A crystal counts 1 and a butterfly 9, so one crystal and two butterflies make 1 + 2 * 9 = 19.
  // Three boulders add nothing in the third map, but with the magic wall 'm' in the fourth they
  // add 1 apiece: 1 + 3 = 4.
  const Case cases[] = {
      {{"#77#", "#*e#"}, 2},
      {{"#7!#", "#!e#"}, 19},
      {{"#oo7", "#O*e"}, 1},
      {{"#oo7", "#Om*"}, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(CountYield(Map(c.rows)).Total(), c.total) << c.rows[0];
}

TEST(LevelTemplate, ANewLevelIsClean) {
  const PackLevel level = NewLevel();
  PackDocument pack;
  pack.levels = {level};
  EXPECT_TRUE(check::CheckPackLines(PackLines(pack)).findings.empty());
  EXPECT_EQ(MapWidth(level), 22);
  EXPECT_EQ(MapHeight(level), 17);
  EXPECT_EQ(level.rows.front(), std::string(22, '#'));
  EXPECT_EQ(level.rows.back(), std::string(22, '#'));
  EXPECT_EQ(LetterAt(level, {1, 1}), '*');
  EXPECT_EQ(LetterAt(level, {20, 15}), 'e');
}

TEST(FindingPlaces, PointAtTheLevelAndTheCellTheTextNames) {
  // Lines: 1 name, 2..3 rows of level 1, 4 blank, 5 hint, 6..7 rows of level 2, 8 blank.
  const PackDocument pack = ParsePack(";name=a\r\n####\r\n#*e#\r\n\r\n!h\r\n#**e\r\n####\r\n\r\n");
  const std::vector<LineOrigin> origins = PackLineOrigins(pack);
  struct Case {
    check::PackFinding finding;
    int level;
    std::optional<CellPos> cell;
  };
  const Case cases[] = {
      {{1, true, "level 1: a header"}, 0, std::nullopt},
      {{3, true, "level 1: a row"}, 0, CellPos{0, 1}},
      {{3, false, "level 1: 'Q' in column 3 is not a map letter"}, 0, CellPos{2, 1}},
      {{7, true, "level 2: 2 players: the game steers only the last one (line 6 column 3)"}, 1, CellPos{2, 0}},
      {{6, true, "level 2: the border is open: the right column has empty space at line 7 column 4"}, 1, CellPos{3, 1}},
      {{99, true, "level 9: past the end"}, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    const FindingPlace place = PlaceOfFinding(origins, c.finding);
    EXPECT_EQ(place.level, c.level) << c.finding.text;
    EXPECT_EQ(place.cell, c.cell) << c.finding.text;
  }
}

}  // namespace
}  // namespace quarzel::editor

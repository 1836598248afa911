#pragma once

// The fixture, stepping and readers shared by the rule tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"

namespace quarzel::testing {

// A cave in the headless runner's dump alphabet, one string per row.
using Picture = std::vector<std::string>;
// Sound file names in the order they were requested.
using Sounds = std::vector<std::string>;

// The first member of a table's case: gtest names and prints the case by it.
struct NamedCase {
  std::string name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
  return out << c.name;
}

// Names each case of a table by its `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// A table of cases that each start from their own cave, the case's `before`:
// the game holds it when the test body begins.
template <typename Case>
class CaveCases : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { game.SetCave(this->GetParam().before); }

  TestGame game;
};

// Runs one rule task over the game `times` times in a row.
inline void RunPasses(TestGame& game, int times, void (*task)(RulesGame&)) {
  for (int i = 0; i < times; ++i) task(*game);
}

// The picture with every `placeholder` replaced by `letter`: one table row
// drawn for several kinds of cell.
inline Picture WithLetter(Picture picture, char placeholder, char letter) {
  for (std::string& row : picture) std::replace(row.begin(), row.end(), placeholder, letter);
  return picture;
}

// One DrawCell as the canvas saw it, in level cells.
struct DrawnCell {
  int x;
  int y;
  int strip;
  bool operator==(const DrawnCell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawnCell& d) {
  return out << "(" << d.x << "," << d.y << " strip " << d.strip << ")";
}

inline std::vector<DrawnCell> DrawnCells(const RecordingCanvas& canvas) {
  std::vector<DrawnCell> cells;
  for (const SpriteDraw& d : canvas.draws) cells.push_back({d.x / kCellSize + 1, d.y / kCellSize + 1, d.strip});
  return cells;
}

inline DrawnCell Drawn(int x, int y, TileKind kind) {
  return {x, y, Code(kind)};
}

}  // namespace quarzel::testing

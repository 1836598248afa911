#pragma once

// Readers shared by the rule tests.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"

namespace quarzel::testing {

// A cave in the headless runner's dump alphabet, one string per row.
using Picture = std::vector<std::string>;
// Sound file names in the order they were requested.
using Sounds = std::vector<std::string>;

// Names each case of a table by its `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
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

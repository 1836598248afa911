#include "world/level_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check/pack_checker.h"
#include "test_support.h"
#include "world/pack_loader.h"

namespace quarzel {
namespace {

using Kind = LevelLineKind;
constexpr Kind kComment = Kind::Comment, kCount = Kind::Count, kSolution = Kind::Solution, kMagic = Kind::MagicTime,
               kRow = Kind::MapRow;

struct LinesCase {
  const char* name;
  std::vector<std::string> lines;  // one level, no blank line
  std::vector<Kind> kinds;
};

std::ostream& operator<<(std::ostream& out, const LinesCase& c) {
  return out << c.name;
}

// True for a line that would be a header at the top of a level.
bool LooksLikeHeader(const std::string& line) {
  return LevelLineClassifier().Next(line) != kRow;
}

class LevelLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LevelLines, LoaderAndCheckerReadThemAlike) {
  const LinesCase& c = GetParam();
  ASSERT_EQ(c.lines.size(), c.kinds.size());

  LevelLineClassifier classifier;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    SCOPED_TRACE(c.lines[i]);
    EXPECT_EQ(classifier.Next(c.lines[i]), c.kinds[i]);
  }

  std::string text;
  for (const std::string& line : c.lines) text += line + "\r\n";
  testing::TestGame t;
  const std::filesystem::path pack = t.WriteFile("p.quarzel", text);

  // The loader: the map rows are exactly the lines classified as rows (every
  // one of them shorter than the minimum height, so none is filled up), the
  // name comes from a comment line.
  const Result<std::optional<Level>, PackFailure> reading = ReadPackLevel(pack, 1);
  ASSERT_TRUE(reading && *reading);
  const Level& level = **reading;
  int rows = 0;
  std::optional<std::string> name;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    if (c.kinds[i] == kRow) {
      ++rows;
      EXPECT_EQ(level.map(1, rows), TileForLetter(c.lines[i][0])) << "row " << rows;
    }
    if (c.kinds[i] == kComment) name = c.lines[i].substr(6);
  }
  EXPECT_EQ(level.name, name);
  EXPECT_EQ(level.map(1, rows + 1), TileKind::SteelWall);  // filled up below the last row

  // The checker: a row that looks like a header, and a header after the
  // first row, are each reported at their line.
  std::ostringstream report;
  check::CheckPack(pack, report);
  bool mapStarted = false;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const std::string at = "p.quarzel:" + std::to_string(i + 1) + ": error: ";
    const bool misread = c.kinds[i] == kRow ? LooksLikeHeader(c.lines[i]) : mapStarted;
    EXPECT_EQ(report.str().find(at + "level 1: this ") != std::string::npos, misread) << c.lines[i] << "\n"
                                                                                      << report.str();
    mapStarted = mapStarted || c.kinds[i] == kRow;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, LevelLines,
    ::testing::Values(
        LinesCase{"EveryHeaderInOrder",
                  {";name=A", "12", "!dig", "%10", "#*e#"},
                  {kComment, kCount, kSolution, kMagic, kRow}},
        LinesCase{"HeadersOutOfOrderAreRows", {"!dig", ";name=B", "#*e#"}, {kSolution, kRow, kRow}},
        LinesCase{"ASecondCountIsARow", {"5", "7", "#*e#"}, {kCount, kRow, kRow}},
        LinesCase{"ZeroIsNoCount", {"0 e#", "#*e#"}, {kRow, kRow}},
        LinesCase{"AfterTheMagicTimeARow", {"%3", "%4", "#*e#"}, {kMagic, kRow, kRow}},
        LinesCase{"AfterARowTheHeadersBeginAgain", {"#*e#", ";name=C", "3", "#..#"}, {kRow, kComment, kCount, kRow}}));

}  // namespace
}  // namespace quarzel

#include "check/pack_checker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::PackText;
using testing::TestGame;

// One reported finding: its line, "error" or "warning", and a part of its text.
struct Expected {
  int line;
  std::string severity;
  std::string text;
};

struct Case {
  const char* name;
  std::string pack;
  std::vector<Expected> findings;  // all of them, in the order reported
};

// The findings of a report, without the summary line.
std::vector<std::string> FindingLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.find(": error: ") != std::string::npos || line.find(": warning: ") != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

const std::string kWall = "#######";
const std::string kRoom = "#*7  e#";
// A hint of n words of 6 letters: four of them fill a line of the solution
// box's 27 characters.
std::string Hint(int words) {
  std::string text = "!камень";
  for (int i = 1; i < words; ++i) text += " камень";
  return text;
}

TEST(PackChecker, ReportsEachFaultWithItsLineAndWhatToChange) {
  const std::string longRow = "#*7" + std::string(197, ' ') + "e#";
  const Case cases[] = {
      {"a sound pack", PackText({";name=Первая", "1", "!Направо", kWall, kRoom, kWall, "", kWall, kRoom, kWall}), {}},
      {"a second comment line",
       PackText({";name=Первая", ";автор", kWall, kRoom, kWall}),
       {{2, "error", "this comment line comes after the comment line and is read as a map row"}}},
      {"a count line after a count line",
       PackText({"1", "5", kWall, kRoom, kWall}),
       {{2, "error", "reads as the number 5 but follows the crystal count line and is read as a map row"}}},
      {"map rows that begin with a crystal or with dirt and a crystal",
       PackText({kWall, kRoom, "7     #", kWall, ".7    #", kWall}),
       {{3, "error",
         "after the first map row and is read as a crystal count line, so it is missing from the map "
         "and changes the crystal count"},
        {5, "error", "is read as a crystal count line"}}},
      {"a map row that begins with a comment sign",
       PackText({kWall, kRoom, ";######", kWall}),
       {{3, "error", "read as a comment line, so it is missing from the map"}}},
      {"rows of unequal length",
       PackText({kWall, "#*7 e#", kWall}),
       {{2, "error", "this map row has 6 characters, the level is 7 wide"}}},
      {"a row too long for the grid",
       PackText({"#" + std::string(201, '#'), longRow, "#" + std::string(201, '#')}),
       {{1, "error", "this map row has 202 characters; only the first 200 are read"},
        {1, "error", "the level has no exit"},
        {2, "error", "this map row has 202 characters"},
        {2, "error", "the right column has empty space at line 2 column 200"},
        {3, "error", "this map row has 202 characters"}}},
      {"letters the game does not know, or knows only in lower case",
       PackText({kWall, "#*7 a #", "#W   E#", kWall}),
       {{2, "warning", "'a' in column 5 is not a map letter and is read as empty space"},
        {3, "warning", "'W' in column 2 is read in lower case, but the level chooser's preview shows it as empty"}}},
      {"no player and no exit",
       PackText({kWall, "#.7  .#", kWall}),
       {{1, "error", "the level has no player"}, {1, "error", "the level has no exit"}}},
      {"two players",
       PackText({kWall, "#*7 *e#", kWall}),
       {{2, "error", "2 players: the game steers only the last one (line 2 column 5); the ones at line 2 column 2"}}},
      {"an open border",
       PackText({"###.###", kRoom, kWall}),
       {{1, "error", "the border is open: the top row has dirt at line 1 column 4"}}},
      {"an open border of a full-size level, on every side",
       [] {
         std::string text = std::string(22, '.') + "\r\n";
         for (int i = 0; i < 15; ++i)
           text += "." + std::string(i == 0 ? "*7e" : "   ") + std::string(17, ' ') + ".\r\n";
         return text + std::string(22, '.') + "\r\n";
       }(),
       {{1, "error", "the top row has dirt at line 1 column 1 and 21 more cells"},
        {1, "error", "the left column has dirt at line 1 column 1 and 16 more cells"},
        {1, "error", "the right column has dirt at line 1 column 22 and 16 more cells"},
        {17, "error", "the bottom row has dirt at line 17 column 1 and 21 more cells"}}},
      {"a border of brick wall",
       PackText({"##www##", kRoom, kWall}),
       {{1, "warning",
         "the top row has brick wall at line 1 column 3 and 2 more cells, which an explosion can break"}}},
      {"more crystals asked for than the level can yield",
       PackText({"12", kWall, "#*7!oe#", kWall}),
       {{1, "error",
         "asks for 12 crystals but can yield at most 10 (1 crystal, 9 for each of 1 butterfly, 0 from "
         "boulders through magic walls): lower the count to at most 10"}}},
      {"magic walls make a crystal of every boulder", PackText({"3", "%10", kWall, "#*7ooe#", "#mmmmm#", kWall}), {}},
      {"a level that needs no crystals",
       PackText({kWall, "#*   e#", kWall}),
       {{1, "warning", "the level needs no crystals, so its exit opens as soon as it starts"}}},
      {"a negative count", PackText({"-3", kWall, kRoom, kWall}), {{1, "error", "a negative crystal count"}}},
      // The game's counter holds -32768 and shows it; below, it shows -32768 too.
      {"the lowest count the counter holds",
       PackText({"-32768", kWall, kRoom, kWall}),
       {{1, "error", "a negative crystal count"}}},
      {"a count below the counter",
       PackText({"-40000", kWall, kRoom, kWall}),
       {{1, "error", "a negative crystal count"}}},
      {"a count above the counter",
       PackText({"32768", kWall, kRoom, kWall}),
       {{1, "error", "the crystal count does not fit the game's counter (at most 32767)"},
        {1, "error", "the level asks for 32767 crystals but can yield at most 1"}}},
      {"a magic-wall time without magic walls",
       PackText({"%20", kWall, kRoom, kWall}),
       {{1, "warning", "a magic-wall time on a level without magic walls"}}},
      {"two blank lines in a row",
       PackText({kWall, kRoom, kWall, "", "", kWall, kRoom, kWall}),
       {{5, "error", "level 2: an empty level: a blank line right after another one"}}},
      {"a hint that the solution box cuts off, in either encoding",
       PackText({Hint(25), kWall, kRoom, kWall, "", *Utf8ToCp1251(Hint(25)), kWall, kRoom, kWall, "", Hint(24), kWall,
                 kRoom, kWall}),
       {{1, "warning", "level 1: the hint takes about 7 lines of the solution box, which shows 7"},
        {6, "warning", "level 2: the hint takes about 7 lines"}}},
      {"a level of header lines only", PackText({";name=Пусто", "5"}), {{1, "error", "the level has no map rows"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    const std::filesystem::path pack = t.WriteFile("p.quarzel", c.pack);
    std::ostringstream out;
    const int status = check::CheckPack(pack, out);
    const std::vector<std::string> lines = FindingLines(out.str());
    ASSERT_EQ(lines.size(), c.findings.size()) << out.str();
    bool anyError = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Expected& e = c.findings[i];
      const std::string head = pack.string() + ":" + std::to_string(e.line) + ": " + e.severity + ": level ";
      EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find(e.text), std::string::npos) << lines[i];
      anyError = anyError || e.severity == "error";
    }
    EXPECT_EQ(status, anyError ? 1 : 0) << out.str();
  }
}

TEST(PackChecker, LimitsTheMapToTwoHundredRows) {
  TestGame t;
  std::string text = PackText({kWall, kRoom});
  for (int i = 0; i < 199; ++i) text += "#     #\r\n";
  text += kWall + "\r\n";
  const std::filesystem::path pack = t.WriteFile("p.quarzel", text);
  std::ostringstream out;
  EXPECT_EQ(check::CheckPack(pack, out), 1);
  // Row 201 is dropped, so row 200 is the bottom of the level as loaded.
  EXPECT_NE(out.str().find(":200: error: level 1: the border is open: the bottom row"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(":201: error: level 1: the map has more than 200 rows"), std::string::npos) << out.str();
}

TEST(PackChecker, SumsUpAndFailsOnAnUnreadablePack) {
  TestGame t;
  const std::filesystem::path pack =
      t.WriteFile("p.quarzel", PackText({kWall, "#*7 ae#", kWall, "", kWall, kRoom, kWall}));
  std::ostringstream out;
  EXPECT_EQ(check::CheckPack(pack, out), 0);
  EXPECT_NE(out.str().find(pack.string() + ": 2 levels, 0 errors, 1 warning\n"), std::string::npos) << out.str();

  std::ostringstream missing;
  EXPECT_EQ(check::CheckPack(t.folder / "missing.quarzel", missing), 2);
  EXPECT_NE(missing.str().find("cannot read the pack"), std::string::npos);
}

}  // namespace
}  // namespace quarzel

#include "world/level_list.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quarzel {
namespace {

using testing::PackText;
using testing::TestGame;
using Tiles = std::vector<TileKind>;

TEST(LevelList, HasOneEntryPerEmptyLine) {
  struct Case {
    const char* what;
    std::string pack;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"a name in the second level", PackText({"##", "", ";name=Cave", "##", "", "##", ""}), {"1", "Cave", "3"}},
      {"the last level without an empty line", PackText({"##", "", ";name=Cave", "##"}), {"1"}},
      {"two empty lines in a row", PackText({"##", "", "", "##", ""}), {"1", "2", "3"}},
      {"a line of spaces ends no level", PackText({"##", "   ", "##", "", "##", ""}), {"1", "2"}},
      {"an empty name", PackText({";name=", "##", ""}), {"1"}},
      {"only \";name=\" names, case included",
       PackText({";name", "##", "", ";Name=X", "##", "", ";nameX", "##", ""}),
       {"1", "2", "3"}},
      {"the last name line wins", PackText({";name=A", ";name=B", "##", ""}), {"B"}},
      {"a name in Windows-1251", PackText({";name=\xCF\xE5\xF9\xE5\xF0\xE0", "##", ""}), {"Пещера"}},
      {"LF line ends", "##\n\n;name=Cave\n##\n\n", {"1", "Cave"}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    EXPECT_EQ(LoadLevelList(t.WriteFile("p.quarzel", c.pack)), c.entries);
  }
}

TEST(LevelList, StopsAtTheLastLevelNumber) {
  TestGame t;
  const std::vector<std::string> entries =
      LoadLevelList(t.WriteFile("p.quarzel", std::string(kMaxListedLevels + 10, '\n')));
  ASSERT_EQ(entries.size(), kMaxListedLevels);
  EXPECT_EQ(entries.back(), "32767");
}

TEST(LevelList, MissingFileHasNoEntries) {
  TestGame t;
  EXPECT_TRUE(LoadLevelList(t.folder / "none.quarzel").empty());
}

constexpr TileKind S = TileKind::SteelWall;
constexpr TileKind E = TileKind::Empty;

TEST(LevelPreview, DrawsTheRowsThatBeginWithHash) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", PackText({"##", "", ";name=Cave", "3", "!hint", "%10", "#####", "#*.7#",
                                                       "..ignored", "#####", "", "#W#", ""}));
  const LevelPreview cave = PreviewLevel(2, pack);
  const std::vector<Tiles> expected = {
      {S, S, S, S, S},
      {S, TileKind::Player, TileKind::Dirt, TileKind::Crystal, S},
      {S, S, S, S, S},
      {},  // the empty line that ends the level is counted as a row
  };
  EXPECT_EQ(cave.lines, expected);
  EXPECT_EQ(cave.widest, 5);
  EXPECT_EQ(cave.rows, 4);
  EXPECT_EQ(PreviewCaption("Cave", cave), "Cave( 5 , 4 )");

  // Letters are taken as they stand: an upper-case W is no brick wall here.
  EXPECT_EQ(PreviewLevel(3, pack).lines.front(), (Tiles{S, E, S}));
}

// Only an empty line ends a level: a line of spaces inside level 1 is passed
// over like any row that does not begin with "#".
TEST(LevelPreview, FindsALevelPastALineOfSpaces) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", PackText({"##", "   ", "#o#", "", "#e#", ""}));
  EXPECT_EQ(PreviewLevel(2, pack).lines, (std::vector<Tiles>{{S, TileKind::ExitClosed, S}, {}}));
}

TEST(LevelPreview, DrawsTheLastLineOfTheFileWhateverItHolds) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", "#o#\r\n7.%");
  const LevelPreview last = PreviewLevel(1, pack);
  EXPECT_EQ(last.lines,
            (std::vector<Tiles>{{S, TileKind::Boulder, S}, {TileKind::Crystal, TileKind::Dirt, TileKind::Crawler}}));
}

TEST(LevelPreview, DrawsNothingForALevelThatIsNotThere) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", PackText({"###", "", "###", ""}));
  for (const int level : {0, -3, 3, 7}) {
    SCOPED_TRACE(level);
    const LevelPreview none = PreviewLevel(level, pack);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.rows, 0);
  }
  EXPECT_EQ(PreviewLevel(1, t.folder / "none.quarzel").rows, 0);
}

TEST(LevelPreview, KeepsOnlyWhatTheBoxShows) {
  TestGame t;
  const std::string pack = PackText(std::vector<std::string>(100, std::string(300, '#')));
  const LevelPreview big = PreviewLevel(1, t.WriteFile("p.quarzel", pack));
  EXPECT_EQ(big.rows, 100);
  EXPECT_EQ(big.widest, 300);
  ASSERT_EQ(big.lines.size(), static_cast<std::size_t>(kPreviewRows));
  EXPECT_EQ(big.lines.front().size(), static_cast<std::size_t>(kPreviewColumns));
}

}  // namespace
}  // namespace quarzel

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "app/level_loading.h"
#include "test_support.h"
#include "world/leading_number.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::PackText;
using testing::TestGame;

const std::string kRow22 = "######################";

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfALine) {
  struct Case {
    const char* line;
    double value;
  };
  const Case cases[] = {{"12", 12},    {"  7abc", 7}, {".7", 0.7},         {"-3", -3},   {"+4.5x", 4.5},
                        {"1e3", 1000}, {"2e", 2},     {"2e+", 2},          {"#####", 0}, {"", 0},
                        {"- 5", 0},    {"0", 0},      {"7777777", 7777777}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.line), c.value) << c.line;
}

TEST(LeadingNumber, RoundsHalvesToEvenAndClamps) {
  struct Case {
    double value;
    std::int16_t rounded;
  };
  const Case cases[] = {{2.5, 2},
                        {3.5, 4},
                        {-2.5, -2},
                        {0.7, 1},
                        {99999999, 32767},
                        {-99999999, -32768},
                        {std::numeric_limits<double>::infinity(), 32767},
                        {-0.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.rounded) << c.value;
}

TEST(LevelLoader, ReadsHeadersMapAndHeadings) {
  TestGame t;
  t.WriteFile("p.quarzel", PackText({";name=Пещера", "12", "!Подсказка", "%12.5", "#######", "#*.7 %#", "# # !e#",
                                     "#  %  #", "#######", "", "#####", "# % #", "#####"}));
  LoadLevel(*t, 1, "p.quarzel");
  const WorldState& w = t->world;
  EXPECT_EQ(w.gameState, GameState::Playing);
  EXPECT_EQ(t->caption, "Quarzel - Пещера");
  EXPECT_EQ(w.crystalsNeeded, 12);
  EXPECT_EQ(w.solutionText, "Подсказка");
  EXPECT_DOUBLE_EQ(w.magicWallDuration, 12.5);
  EXPECT_EQ(w.levelWidth, 22);  // filled up with steel
  EXPECT_EQ(w.levelHeight, 17);
  EXPECT_EQ(w.playerX, 2);
  EXPECT_EQ(w.playerY, 2);
  const std::vector<std::string> cave = t.Cave();
  EXPECT_EQ(cave[1], "#*.7 %################");
  EXPECT_EQ(cave[5], kRow22);
  // Free cells on one axis give a heading along it; on both axes, none.
  EXPECT_EQ(w.enemyDirX(6, 2), -1);
  EXPECT_EQ(w.enemyDirY(6, 2), 0);
  EXPECT_EQ(w.enemyDirX(4, 4), 0);
  EXPECT_EQ(w.enemyDirY(4, 4), 0);
  EXPECT_EQ(w.enemyDirX(5, 3), 0);
  EXPECT_EQ(w.enemyDirY(5, 3), 0);
  EXPECT_EQ(t.canvas.width, 22 * 24);
  EXPECT_EQ(t.canvas.draws.size(), 22u * 17u);

  // Free cells left and right: the left test comes last and wins.
  LoadLevel(*t, 2, "p.quarzel");
  EXPECT_EQ(w.enemyDirX(3, 2), -1);
  EXPECT_EQ(w.enemyDirY(3, 2), 0);
}

TEST(LevelLoader, HeaderLinesAndCountsFollowTheirFixedOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::int16_t crystals;
    std::string firstRow;
  };
  const Case cases[] = {
      {"no count: crystals of the map", {"#77#", "#*7#"}, 3, "#77#"},
      // Right after a solution line a row may begin with a crystal: the count test lies behind.
      {"no count: crystals of column 1 too", {"!hint", "7*7#", "#7.#"}, 3, "7*7#"},
      {"count rounding to 0: crystals of the map", {"0.4", "7*7#"}, 2, "7*7#"},
      {"count 0 is a map row of one empty cell", {"0", "#*#"}, 0, "   ####"},
      {".7 is a count line", {".7", "#*#"}, 1, "#*#"},
      {"two comments: the second is a row", {";a", ";b", "#*#"}, 0, "   ####"},
      {"second count line is a row", {"5", "6", "#*#"}, 5, "   ####"},
      {"negative count kept", {"-4", "#*7#"}, -4, "#*7#"},
      {"half rounds to even", {"2.5", "#*#"}, 2, "#*#"},
      {"huge count clamped", {"99999999", "#*#"}, 32767, "#*#"},
      {"row of spaces is a row", {"    ", "#*#"}, 0, "    ##"},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.WriteFile("p.quarzel", PackText(c.lines));
    LoadLevel(*t, 1, "p.quarzel");
    EXPECT_EQ(t->world.crystalsNeeded, c.crystals) << c.name;
    EXPECT_EQ(t.Cave()[0].substr(0, c.firstRow.size()), c.firstRow) << c.name;
  }
}

TEST(LevelLoader, FindsLevelsByBlankLines) {
  TestGame t;
  // Level 2 is empty (two blank lines in a row); level 4 does not exist.
  t.WriteFile("p.quarzel", PackText({"#*#", "", "", ";name=", "#*o#", ""}));
  LoadLevel(*t, 2, "p.quarzel");
  EXPECT_EQ(t->world.gameState, GameState::Playing);
  EXPECT_EQ(t.Cave()[0], kRow22);
  EXPECT_EQ(t->world.crystalsNeeded, 0);
  EXPECT_EQ(t->caption, "Quarzel");

  LoadLevel(*t, 3, "p.quarzel");
  EXPECT_EQ(t->caption, "Quarzel - ");
  EXPECT_EQ(t->world.playerX, 2);

  t.canvas.draws.clear();
  LoadLevel(*t, 4, "p.quarzel");
  EXPECT_EQ(t->world.gameState, GameState::NoLevel);
  EXPECT_EQ(t->world.levelNumber, 4);
  EXPECT_EQ(t->world.levelWidth, 0);
  EXPECT_EQ(t->caption, "Quarzel - ");  // kept from the previous level
  EXPECT_TRUE(t.canvas.draws.empty());

  LoadLevel(*t, -3, "p.quarzel");  // 1 or less reads the first level
  EXPECT_EQ(t->world.levelNumber, -3);
  EXPECT_EQ(t.Cave()[0].substr(0, 3), "#*#");
}

// A line of spaces is a map row of empty cells, not the end of a level, also
// while the loader looks for a later level.
TEST(LevelLoader, LineOfSpacesEndsNoLevel) {
  TestGame t;
  t.WriteFile("p.quarzel", PackText({"#*#", "   ", "#o*#", "", "#*e#", ""}));
  LoadLevel(*t, 2, "p.quarzel");
  EXPECT_EQ(t.Cave()[0].substr(0, 4), "#*e#");
  LoadLevel(*t, 1, "p.quarzel");
  EXPECT_EQ(t.Cave()[1].substr(0, 4), "    ");
  EXPECT_EQ(t.Cave()[2].substr(0, 4), "#o*#");
}

// What a load leaves in the world, to compare two loads of one level.
struct LoadedLevel {
  GameState state;
  std::vector<std::string> cave;
  std::string caption;
  std::string solution;
  std::int16_t crystals;
  bool operator==(const LoadedLevel&) const = default;
};

LoadedLevel Load(TestGame& t, int n) {
  LoadLevel(*t, static_cast<std::int16_t>(n), "p.quarzel");
  // Without a level the rest stays as the level before left it.
  if (t->world.gameState == GameState::NoLevel) return {GameState::NoLevel, {}, {}, {}, 0};
  return {t->world.gameState, t.Cave(), t->caption, t->world.solutionText, t->world.crystalsNeeded};
}

// A game remembers where the levels it passed begin and starts reading
// there; every load must find what a first reading from the start finds,
// also after the pack has changed.
TEST(LevelLoader, ALevelFoundAgainIsTheLevelReadFromTheStart) {
  const std::string packs[] = {
      "\xEF\xBB\xBF#*#\r\n\r\n\xEF\xBB\xBF;name=mark\r\n#*7#\r\n\r\n\r\n!hint\r#*o#\r\r#e*#\n\n",
      PackText({"#*#", "", ";name=two", "5", "#*77777#", "", "#*e#", "", ""}),
  };
  TestGame t;
  for (const std::string& content : packs) {
    t.WriteFile("p.quarzel", content);
    for (const int n : {3, 1, 2, 5, 4, 6, 2, 7, 1, 5}) {
      SCOPED_TRACE(n);
      TestGame fresh;
      fresh.WriteFile("p.quarzel", content);
      EXPECT_EQ(Load(t, n), Load(fresh, n));
    }
  }
}

TEST(LevelLoader, ReadsLfOnlyFilesAndKeepsTheLastPlayer) {
  TestGame t;
  t.WriteFile("p.quarzel", "#*..*#\n#.*..#\n");
  LoadLevel(*t, 1, "p.quarzel");
  EXPECT_EQ(t->world.playerX, 3);
  EXPECT_EQ(t->world.playerY, 2);
  EXPECT_EQ(t.Cave()[0].substr(0, 6), "#*..*#");
}

TEST(LevelLoader, HeaderOnTheLastLineEndsTheLevel) {
  TestGame t;
  t.WriteFile("p.quarzel", "#*#\r\n!Решение");
  LoadLevel(*t, 1, "p.quarzel");
  EXPECT_EQ(t->world.gameState, GameState::Playing);
  EXPECT_EQ(t->world.solutionText, "Решение");
}

TEST(LevelLoader, ShortRowsAreClosedAndNothingOfTheOldLevelSurvives) {
  TestGame t;
  std::string big;
  for (int y = 0; y < 30; ++y) big += std::string(30, 'o') + "\r\n";
  t.WriteFile("big.quarzel", big);
  LoadLevel(*t, 1, "big.quarzel");
  t.WriteFile("small.quarzel", PackText({"#*...#", "#.#"}));
  LoadLevel(*t, 1, "small.quarzel");
  const WorldState& w = t->world;
  EXPECT_EQ(t.Cave()[1].substr(0, 6), "#.#   ");  // right of a short row: Empty
  EXPECT_EQ(w.grid(23, 1), TileKind::SteelWall);  // outside the level: steel
  EXPECT_EQ(w.grid(1, 18), TileKind::SteelWall);
  EXPECT_EQ(w.grid(0, 0), TileKind::SteelWall);
}

TEST(LevelLoader, CutsRowsAndLevelsToTheGrid) {
  TestGame t;
  std::string pack;
  for (int y = 0; y < 250; ++y) pack += std::string(300, '.') + "\r\n";
  t.WriteFile("p.quarzel", pack);
  LoadLevel(*t, 1, "p.quarzel");
  EXPECT_EQ(t->world.levelWidth, kMaxLevelSize);
  EXPECT_EQ(t->world.levelHeight, kMaxLevelSize);
  EXPECT_EQ(t->world.grid(201, 1), TileKind::SteelWall);
}

TEST(LevelLoader, UnopenablePackIsAMissingLevelReportedOnce) {
  TestGame t;
  LoadLevel(*t, 1, "missing.quarzel");
  LoadLevel(*t, 0, "missing.quarzel");
  EXPECT_EQ(t->world.gameState, GameState::NoLevel);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_NE(t.ui.messages[0].find("missing.quarzel"), std::string::npos);
}

// The box is Russian: the common reasons are told in its words.
TEST(LevelLoader, UnopenablePackIsToldWhyInRussian) {
  TestGame t;
  t.WriteFile("locked.quarzel", "#*#\r\n");
  std::filesystem::permissions(t.folder / "locked.quarzel", std::filesystem::perms::none);
  std::filesystem::create_directories(t.folder / "folder.quarzel");
  struct Case {
    std::string path;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"missing.quarzel", "файл не найден"},
      {"no/such/folder.quarzel", "файл не найден"},
      {"folder.quarzel", "это не файл набора уровней"},
      {"50%2 off.quarzel", "файл не найден"},  // a part's own "%2" is no place for the next part
  };
  // Only a user whom permissions bind is refused the file.
  if (!std::ifstream(t.folder / "locked.quarzel")) cases.push_back({"locked.quarzel", "нет прав на чтение файла"});
#if defined(__linux__)
  cases.push_back({"/proc/self/mem", "файл не читается"});  // opens, but its first byte cannot be read
#endif
  for (const Case& c : cases) {
    TestGame game;
    game->folders.program = t.folder;
    LoadLevel(*game, 1, c.path);
    EXPECT_EQ(game->world.gameState, GameState::NoLevel) << c.path;
    ASSERT_EQ(game.ui.messages.size(), 1u) << c.path;
    EXPECT_EQ(game.ui.messages[0], "Ошибка: Не удалось открыть набор уровней \"" + c.path + "\": " + c.reason);
  }
}

TEST(TextCodec, RoundTripsCyrillicThroughWindows1251) {
  const std::string utf8 = "Поздравляю! Ёж";
  const std::optional<std::string> narrow = Utf8ToCp1251(utf8);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->size(), 14u);
  EXPECT_EQ(Cp1251ToUtf8(*narrow), utf8);
  EXPECT_EQ(DecodeText(*narrow), utf8);
  EXPECT_FALSE(Utf8ToCp1251("漢字"));
  EXPECT_EQ(EncodeText("漢字"), "漢字");
}

}  // namespace
}  // namespace quarzel

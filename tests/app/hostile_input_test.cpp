// Hostile files and values: each has a defined result, and no reader keeps
// more of a file than a bounded line of it. Big inputs are made here, in the
// test's own folder, never committed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "rules/explosions.h"
#include "tape/game_snapshot.h"
#include "tape/tape_reader.h"
#include "tape_test_support.h"
#include "test_support.h"
#include "world/level_list.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::ReadFile;
using testing::TestGame;

constexpr std::size_t kMegabyte = 1024 * 1024;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Noise(std::size_t size) {
  std::mt19937 bytes(20261222);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(bytes());
  return out;
}

// What every load leaves, whatever the file: a size within the limits (or
// none), cells that hold cell codes, and every cell around the level steel,
// so the rules never reach past the arrays.
void ExpectSoundWorld(const Game& game) {
  const WorldState& w = game.world;
  if (w.gameState == GameState::NoLevel) {
    EXPECT_EQ(w.levelWidth, 0);
    EXPECT_EQ(w.levelHeight, 0);
    return;
  }
  ASSERT_GE(w.levelWidth, kMinLevelWidth);
  ASSERT_LE(w.levelWidth, kMaxLevelSize);
  ASSERT_GE(w.levelHeight, kMinLevelHeight);
  ASSERT_LE(w.levelHeight, kMaxLevelSize);
  for (int x = 0; x <= w.levelWidth + 1; ++x) {
    for (int y = 0; y <= w.levelHeight + 1; ++y) {
      const bool inside = x >= 1 && x <= w.levelWidth && y >= 1 && y <= w.levelHeight;
      if (inside) {
        ASSERT_TRUE(IsDrawable(w.grid(x, y))) << x << "," << y;
      } else {
        ASSERT_EQ(w.grid(x, y), TileKind::SteelWall) << x << "," << y;
      }
    }
  }
}

struct PackCase {
  const char* what;
  std::function<std::string()> content;
  std::int16_t level;
  std::function<void(TestGame&)> expect;
  std::optional<std::size_t> listEntries;  // in the level chooser's list; nothing: any number
};

// The loader and the level chooser's two readers on the same files.
TEST(HostileInput, PacksLoadOrSayThereIsNoLevel) {
  const PackCase cases[] = {
      {"an empty file", [] { return std::string(); }, 1,
       [](TestGame& t) { EXPECT_EQ(t->world.gameState, GameState::NoLevel); }, 0},
      {"binary noise", [] { return Noise(kMegabyte); }, 1,
       [](TestGame& t) { EXPECT_EQ(t->world.gameState, GameState::Playing); }, std::nullopt},
      {"NUL bytes", [] { return std::string(1000, '\0') + "\r\n#*#\r\n"; }, 1,
       [](TestGame& t) {
         // A row of NULs is a row of 200 empty cells; the rest is cut.
         EXPECT_EQ(t->world.levelWidth, 200);
         EXPECT_EQ(t->world.grid(200, 1), TileKind::Empty);
         EXPECT_EQ(t->world.grid(2, 2), TileKind::Player);
       },
       0},
      {"a single line of 50 MB", [] { return std::string(50 * kMegabyte, '.'); }, 1,
       [](TestGame& t) {
         EXPECT_EQ(t->world.levelWidth, 200);
         EXPECT_EQ(t->world.grid(200, 1), TileKind::Dirt);
         EXPECT_EQ(t->world.grid(1, 2), TileKind::SteelWall);  // filled up
       },
       0},
      {"10,000 levels", [] { return Repeat("1\r\n*7\r\n\r\n", 10000); }, 10000,
       [](TestGame& t) {
         EXPECT_EQ(t->world.gameState, GameState::Playing);
         EXPECT_EQ(t->world.levelNumber, 10000);
         LoadLevel(*t, 10001, "p.quarzel");
         EXPECT_EQ(t->world.gameState, GameState::NoLevel);
       },
       10000},
      {"1,000 rows of 10,000 characters", [] { return Repeat("#" + std::string(9998, 'w') + "7\r\n", 1000); }, 1,
       [](TestGame& t) {
         EXPECT_EQ(t->world.levelWidth, 200);
         EXPECT_EQ(t->world.levelHeight, 200);
         EXPECT_EQ(t->world.grid(200, 200), TileKind::BrickWall);
         EXPECT_EQ(t->world.crystalsNeeded, 0);  // the crystals lie past the 200th column
         EXPECT_EQ(PreviewLevel(1, t.folder / "p.quarzel").rows, 1000);
       },
       0},
      {"CR-only line ends", [] { return std::string(";name=Mac\r5\r#*7#\r\r;name=Two\r#*#\r"); }, 1,
       [](TestGame& t) {
         EXPECT_EQ(t->caption, "Quarzel - Mac");
         EXPECT_EQ(t->world.crystalsNeeded, 5);
         EXPECT_EQ(t->world.grid(2, 1), TileKind::Player);
         LoadLevel(*t, 2, "p.quarzel");
         EXPECT_EQ(t->caption, "Quarzel - Two");
         EXPECT_EQ(LoadLevelList(t.folder / "p.quarzel"), std::vector<std::string>{"Mac"});
       },
       1},
      {"a UTF-8 byte-order mark", [] { return std::string("\xEF\xBB\xBF;name=Пещера\r\n#*#\r\n\r\n"); }, 1,
       [](TestGame& t) {
         EXPECT_EQ(t->caption, "Quarzel - Пещера");
         EXPECT_EQ(t->world.grid(1, 1), TileKind::SteelWall);
         EXPECT_EQ(t->world.grid(2, 1), TileKind::Player);
         EXPECT_EQ(LoadLevelList(t.folder / "p.quarzel"), std::vector<std::string>{"Пещера"});
       },
       1},
      {"a level with no border at all", [] { return Repeat(std::string(200, '.') + "\r\n", 200); }, 1,
       [](TestGame& t) { EXPECT_EQ(t->world.grid(1, 1), TileKind::Dirt); }, 0},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    const std::filesystem::path file = t.WriteFile("p.quarzel", c.content());
    LoadLevel(*t, c.level, "p.quarzel");
    ExpectSoundWorld(*t);
    c.expect(t);
    if (c.listEntries) {
      EXPECT_EQ(LoadLevelList(file).size(), *c.listEntries);
    }
    const LevelPreview preview = PreviewLevel(c.level, file);
    EXPECT_LE(preview.lines.size(), static_cast<std::size_t>(kPreviewRows));
    for (const std::vector<TileKind>& line : preview.lines) EXPECT_LE(line.size(), kPreviewColumns);
  }
}

// Reading a device or a pipe might never end, and a folder holds no lines.
TEST(HostileInput, AFolderADeviceOrAPipeIsNoPack) {
  TestGame t;
  const std::filesystem::path pipe = t.folder / "pipe.quarzel";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {t.folder, std::filesystem::path("/dev/zero"), pipe}) {
    SCOPED_TRACE(path);
    t.ui.messages.clear();
    LoadLevel(*t, 1, path.string());
    EXPECT_EQ(t->world.gameState, GameState::NoLevel);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find(path.string()), std::string::npos);
    EXPECT_TRUE(LoadLevelList(path).empty());
    EXPECT_EQ(PreviewLevel(1, path).rows, 0);
  }
}

TEST(HostileInput, AReaderKeepsABoundedPartOfALongLine) {
  std::istringstream in(std::string(50 * kMegabyte, 'o') + "\r\nnext");
  LineReader reader(in);
  std::string line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.size(), LineReader::kMaxKeptLength);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "next");
}

TEST(HostileInput, CountsAndDurationsOutOfRange) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* header;
    std::int16_t crystalsNeeded;
    double magicWallDuration;
    bool headerIsARow;  // not a header: the line becomes the first map row
  };
  const Case cases[] = {
      {"99999999", 32767, 30, false},
      {"-99999999", -32768, 30, false},
      {"1e400", 32767, 30, false},
      {"-0", 0, 30, true},
      {"nan", 0, 30, true},
      {"%1e400", 0, infinity, false},
      {"%-1e400", 0, -infinity, false},
      {"%nan", 0, 0, false},
      {"%99999999", 0, 99999999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    TestGame t;
    t.WriteFile("p.quarzel", std::string(c.header) + "\r\n#*#\r\n");
    LoadLevel(*t, 1, "p.quarzel");
    ExpectSoundWorld(*t);
    EXPECT_EQ(t->world.crystalsNeeded, c.crystalsNeeded);
    EXPECT_EQ(t->world.magicWallDuration, c.magicWallDuration);
    EXPECT_EQ(t->world.grid(2, c.headerIsARow ? 2 : 1), TileKind::Player);
  }
}

// The longest chain there is: a level of enemies (behind a column of steel,
// since a row that begins with an enemy's letter is a header line), and a
// blast in one corner sets off all of them, on the explicit stack, before
// the chain reaches the player in the other corner.
TEST(HostileInput, ALevelOfEnemiesBlastsInOneChain) {
  TestGame t;
  std::string pack;
  for (int row = 1; row <= 199; ++row) pack += "#" + Repeat(row % 2 == 0 ? "!%" : "%!", 99) + "!\r\n";
  pack += "#" + Repeat("!%", 99) + "*\r\n";
  t.WriteFile("p.quarzel", pack);
  LoadLevel(*t, 1, "p.quarzel");
  ASSERT_EQ(t->world.levelWidth, 200);
  ASSERT_EQ(t->world.levelHeight, 200);
  ExplodeToEmpty(*t, 2, 1);
  EXPECT_EQ(t->world.gameState, GameState::PlayerDead);
  EXPECT_TRUE(t->blasts.frames.empty());
  for (int x = 2; x <= 200; ++x) {
    for (int y = 1; y <= 200; ++y) {
      const TileKind kind = t->world.grid(x, y);
      ASSERT_TRUE(kind == TileKind::Crystal || kind == TileKind::Explosion) << x << "," << y;
    }
  }
}

// Without a border the cells around the level are steel: nothing the rules
// move, grow or blow up leaves the level, and the player stops at its edge.
TEST(HostileInput, ALevelWithoutBorderKeepsEverythingInside) {
  TestGame t;
  t.WriteFile("p.quarzel", std::string("1\r\n") +
                               "<7o.x......=.......|.>\r\n"
                               "*...................^.\r\n" +
                               Repeat("......................\r\n", 13) +
                               "%....................v\r\n"
                               "!.....m..........o...o\r\n");
  LoadLevel(*t, 1, "p.quarzel");
  ASSERT_EQ(t->world.levelWidth, 22);
  ASSERT_EQ(t->world.levelHeight, 17);
  for (const Key key : {Key::Left, Key::Up, Key::Down}) {
    t.keys.ReleaseAll();
    t.keys.Press(key);
    for (int pass = 0; pass < 3000; ++pass) {
      t.clock.now += 0.001;
      RunPass(*t);
    }
  }
  ExpectSoundWorld(*t);
}

// One entry of a hiscore file: a name record (length, bytes) and a score record.
std::string HiscoreEntryBytes(std::uint16_t length, const std::string& nameBytes, std::int32_t score) {
  std::string bytes(256, '\0');
  bytes[0] = static_cast<char>(length & 0xFF);
  bytes[1] = static_cast<char>(length >> 8);
  bytes.replace(2, std::min<std::size_t>(nameBytes.size(), 126), nameBytes.substr(0, 126));
  for (int i = 0; i < 4; ++i)
    bytes[static_cast<std::size_t>(128 + i)] = static_cast<char>(static_cast<std::uint32_t>(score) >> (8 * i));
  return bytes;
}

std::string FiveEntries() {
  std::string bytes;
  for (int k = 0; k < 5; ++k) bytes += HiscoreEntryBytes(1, std::string(1, static_cast<char>('A' + k)), 50 - 10 * k);
  return bytes;
}

using ShownTable = std::vector<std::pair<std::string, std::int32_t>>;

const ShownTable kFiveEntries = {{"A", 50}, {"B", 40}, {"C", 30}, {"D", 20}, {"E", 10}};

struct HiscoreCase {
  const char* what;
  std::function<std::string()> content;
  ShownTable shown;
};

// A result rewrites the table, the first 1280 bytes; whatever the file holds
// past them stays as it was, since the file is never cut.
TEST(HostileInput, HiscoreFilesGiveATableAndKeepTheirTail) {
  const HiscoreCase cases[] = {
      {"1279 bytes", [] { return FiveEntries().substr(0, 1279); }, kFiveEntries},
      {"10 MB", [] { return FiveEntries() + Noise(10 * kMegabyte); }, kFiveEntries},
      {"a name length of 60000",
       [] { return HiscoreEntryBytes(60000, std::string(126, 'n'), 60) + FiveEntries().substr(256); },
       {{std::string(126, 'n'), 60}, {"B", 40}, {"C", 30}, {"D", 20}, {"E", 10}}},
  };
  for (const HiscoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.WriteFile("p.quarzel", "*\r\n");
    t->world.packPath = "p.quarzel";
    const std::string before = c.content();
    const std::filesystem::path file = t.WriteFile("p.quarzel.hs", before);
    ShowHiscoreTable(*t);
    ASSERT_EQ(t.ui.hiscoresShown.size(), 1u);
    EXPECT_EQ(t.ui.hiscoresShown[0], c.shown);

    t->world.score = 1000;
    t.ui.answer = std::string(60000, 'z');
    RecordHiscore(*t);
    const std::string after = ReadFile(file).value_or("");
    ASSERT_EQ(after.size(), std::max<std::size_t>(before.size(), 1280u));
    EXPECT_TRUE(after.substr(1280) == before.substr(std::min<std::size_t>(before.size(), 1280)));
    ASSERT_EQ(t.ui.hiscoresShown.size(), 2u);
    EXPECT_EQ(t.ui.hiscoresShown[1][0], std::make_pair(std::string(126, 'z'), 1000));
  }
}

TEST(HostileInput, AHiscoreFileThatIsAPipeGivesAnEmptyTable) {
  TestGame t;
  t->world.packPath = "p.quarzel";
  ASSERT_EQ(mkfifo((t.folder / "p.quarzel.hs").c_str(), 0600), 0);
  ShowHiscoreTable(*t);
  ASSERT_EQ(t.ui.hiscoresShown.size(), 1u);
  EXPECT_EQ(t.ui.hiscoresShown[0], ShownTable(5, {"", 0}));
}

// A pack without levels, then the level chooser's Cancel, which sets the
// game playing: the held keys move nothing, and above all nobody off the
// arrays, since a world that never had a level is steel.
TEST(HostileInput, AGameThatNeverHadALevelHasNoPlayerToMove) {
  TestGame t;
  t.WriteFile("empty.quarzel", "");
  StartUp(*t, "empty.quarzel");
  ASSERT_EQ(t->world.gameState, GameState::NoLevel);
  RunMenuCommand(*t, MenuCommand::ChooseLevel);
  ASSERT_EQ(t->world.gameState, GameState::Playing);
  for (const Key key : {Key::Left, Key::Up, Key::Right, Key::Down}) {
    t.keys.ReleaseAll();
    t.keys.Press(key);
    for (int pass = 0; pass < 1000; ++pass) {
      t.clock.now += 0.001;
      RunPass(*t);
    }
  }
  EXPECT_EQ(t->world.playerX, 0);
  EXPECT_EQ(t->world.playerY, 0);
}

// ---- Tapes that start where no game can be -------------------------------------

std::int16_t& CellOf(std::vector<std::int16_t>& cells, int x, int y) {
  return cells[static_cast<std::size_t>(y - kGridLow) * kGridSpan + static_cast<std::size_t>(x - kGridLow)];
}

struct StartCase {
  const char* what;
  std::function<void(tape::GameSnapshot&)> edit;
  const char* reason;  // in the refusal; nothing: the start is one a game can be in
};

void ForgetTheLevel(tape::GameSnapshot& s) {
  s.levelWidth = 0;
  s.levelHeight = 0;
  s.gameState = GameState::NoLevel;
}

// The recorded start is the short walk's on a level of 22 x 17 cells: a view
// of 528 x 408 pixels at (0, 0), the player at (2, 2), the first reading at
// 1000 s. Each case changes one part of it; the reader refuses a start no game
// can be in before anything is played, and the runner says what is wrong
// with status 2, and plays those a game can be in.
TEST(HostileInput, TapeStartsAreCheckedAgainstTheirLevel) {
  using tape::GameSnapshot;
  const StartCase cases[] = {
      {"the recorded start", [](GameSnapshot&) {}, nullptr},
      {"the view scrolled as far as the level allows", [](GameSnapshot& s) { s.view.top = -7; }, nullptr},
      {"the view scrolled past the level's bottom", [](GameSnapshot& s) { s.view.top = -8; }, "the view"},
      {"a view beyond the level's right edge", [](GameSnapshot& s) { s.view.left = -2000; }, "the view"},
      {"a view narrower than the level", [](GameSnapshot& s) { s.view.width = 24; }, "the view"},
      {"a view of one pixel, whose cells would lie far outside the grid",
       [](GameSnapshot& s) {
         s.view = PlayfieldView{0, 0, 1, 1};
       },
       "the view"},
      {"a view lower than the level", [](GameSnapshot& s) { s.view.height = 100; }, "the view"},
      {"a view of a larger level", [](GameSnapshot& s) { s.view.width = 200 * kCellSize; }, "the view"},
      {"no level and the view the last level left", ForgetTheLevel, nullptr},
      {"no level and a view of no level's size",
       [](GameSnapshot& s) {
         ForgetTheLevel(s);
         s.view = PlayfieldView{0, 0, 100, 100};
       },
       "the view"},
      {"the player outside the level", [](GameSnapshot& s) { s.playerX = 150; }, "the player"},
      {"the player on the row above the level", [](GameSnapshot& s) { s.playerY = 0; }, "the player"},
      {"a level without a player after a larger one",
       [](GameSnapshot& s) {
         CellOf(s.grid, s.playerX, s.playerY) = Code(TileKind::Empty);
         s.playerX = 150;
       },
       nullptr},
      {"a level although none was ever loaded", [](GameSnapshot& s) { s.levelLoaded = false; },
       "no level was ever loaded"},
      {"a level number below 0", [](GameSnapshot& s) { s.levelNumber = -3; }, "level number"},
      {"the lives that restarts took while the player lay dead", [](GameSnapshot& s) { s.lives = -7; }, nullptr},
      {"a task last run after the tape's first reading", [](GameSnapshot& s) { s.stamps[Task::Gravity] = 1e6; },
       "time"},
      {"a task last run before the clock's start", [](GameSnapshot& s) { s.stamps[Task::Enemies] = -1; }, "time"},
      {"a magic wall started after the first reading", [](GameSnapshot& s) { s.magicWallStart = 1e6; }, "time"},
      {"a magic wall that never ends",
       [](GameSnapshot& s) { s.magicWallDuration = std::numeric_limits<double>::infinity(); }, nullptr},
      {"a magic wall that lasts no number of seconds",
       [](GameSnapshot& s) { s.magicWallDuration = std::numeric_limits<double>::quiet_NaN(); }, "time"},
      {"an unknown cell code", [](GameSnapshot& s) { CellOf(s.grid, 3, 2) = 21; }, "a cell of the world holds 21"},
      {"an arrow's mark that no pass knows",
       [](GameSnapshot& s) { CellOf(s.grid, 3, 2) = Code(TileKind::MovedArrowLeft); }, "mark"},
      {"an arrow's mark its pass knows",
       [](GameSnapshot& s) {
         CellOf(s.grid, 3, 2) = Code(TileKind::MovedArrowLeft);
         s.arrowMarkers.push_back({3, 2});
       },
       nullptr},
      {"a marked cell outside the level area",
       [](GameSnapshot& s) {
         s.arrowMarkers.push_back({0, 5});
       },
       "marked"},
      {"an animation frame past its strip", [](GameSnapshot& s) { s.animationFrames[Code(TileKind::Crystal)] = 9; },
       "animation"},
      {"a caption that is not UTF-8", [](GameSnapshot& s) { s.caption = "Quarzel \xff"; }, "UTF-8"},
      {"a pack path with a NUL in it", [](GameSnapshot& s) { s.packPath = std::string("two.quarzel\0x", 13); }, "NUL"},
  };
  TestGame t;
  const std::string pack = PathToUtf8(t.WriteFile("two.quarzel", testing::kTwoLevels));
  const testing::TapeParts p = testing::ShortTape(t.folder);
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = testing::WithStart(p.bytes, c.edit);
    const Result<tape::Tape> read = tape::ParseTape(bytes);
    const testing::SimRun run = testing::RunSim({"--replay", PathToUtf8(t.WriteFile("t.qztape", bytes)), pack});
    if (c.reason == nullptr) {
      EXPECT_TRUE(read) << read.error();
      EXPECT_NE(run.status, 2) << run.err;
      continue;
    }
    if (read) {
      ADD_FAILURE() << "read as a start a game can be in";
      continue;
    }
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << "nothing is played";
    EXPECT_NE(run.err.find(read.error()), std::string::npos) << run.err;
  }
}

// Texts from packs and tapes reach a terminal: nothing of them may drive it.
TEST(HostileInput, TextsArePrintedWithTheirControlsEscaped) {
  struct Case {
    std::string text;
    std::string printed;
  };
  const Case cases[] = {
      {"Пещера 7 — ok", "Пещера 7 — ok"},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {"two\r\nlines", "two\\nlines"},
      {"lf\nalone, cr\ralone", "lf\\x0aalone, cr\\x0dalone"},
      {"tab\there, del\x7f, nul" + std::string(1, '\0'), "tab\\x09here, del\\x7f, nul\\x00"},
      {"\xc2\x9b"
       "31m and \xc2\x85",
       "\\u009b31m and \\u0085"},
      {"\xc2\xa0 stays", "\xc2\xa0 stays"},
      {"\x9b"
       "5m, \xff, \xe2\x82",
       "\\x9b5m, \\xff, \\xe2\\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(PrintableText(c.text), c.printed);
  }
}

// A text cut to a tape's limit stays UTF-8.
TEST(HostileInput, TextsAreCutBetweenCharacters) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string cut;
  };
  const Case cases[] = {
      {"abc", 5, "abc"}, {"abcdef", 3, "abc"}, {"ЖЖЖ", 3, "Ж"}, {"ЖЖЖ", 4, "ЖЖ"}, {"a€", 3, "a"}, {"€", 0, ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    CutUtf8(text, c.maxBytes);
    EXPECT_EQ(text, c.cut) << c.text << " to " << c.maxBytes;
  }
}

struct SettingsCase {
  const char* what;
  std::string content;
  std::optional<std::string> packPath;  // nothing: any one line of text
};

TEST(HostileInput, SettingsFilesGiveAPackPath) {
  const SettingsCase cases[] = {
      {"no line", "", kDefaultPack},
      {"only blanks", "    \r\n   \r\n", kDefaultPack},
      {"an unterminated quote", "\"/levels/a,b.quarzel", "/levels/a,b.quarzel"},
      {"a byte-order mark", "\xEF\xBB\xBF/levels/пак.quarzel\r\n", "/levels/пак.quarzel"},
      {"NUL bytes, as a crash may leave a file", std::string(64, '\0'), kDefaultPack},
      {"a line of 50 MB", std::string(50 * kMegabyte, 'a'), std::string(LineReader::kMaxKeptLength, 'a')},
      {"binary noise", Noise(4096), std::nullopt},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t->folders.settings = t.WriteFile("quarzel.ini", c.content);
    StartUp(*t, "");
    const std::string& packPath = t->world.packPath;
    if (c.packPath) {
      EXPECT_EQ(packPath, *c.packPath);
    } else {
      EXPECT_FALSE(packPath.empty());
      EXPECT_TRUE(IsValidUtf8(packPath));
      EXPECT_EQ(packPath.find_first_of("\r\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace quarzel

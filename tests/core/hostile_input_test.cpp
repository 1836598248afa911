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

#include "persist/progress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/level_loading.h"
#include "app/main_loop.h"
#include "app/menu_commands.h"
#include "app/progression.h"
#include "persist/atomic_file.h"
#include "test_support.h"
#include "world/pack_loader.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::ReadFile;
using testing::TestGame;

constexpr char kHeader[] = "quarzel progress 1\n";

TEST(Progress, EveryRecordReadsBackAsWritten) {
  ProgressTable table;
  table[{"Quarzel.quarzel", 0x0123456789abcdefull}] = {true, 83412, 57, 9, 8};
  table[{"Пещеры.quarzel", 1}] = {false, 0, 0, 3, 3};
  table[{"tab\there 100%.quarzel", ~0ull}] = {true, 0, -4, 1, 0};
  table[{"line\r\nend.quarzel", 7}] = {true, 1, 0, 4294967295u, 4294967295u};
  const std::string text = SerializeProgress(table);
  EXPECT_TRUE(text.starts_with(kHeader));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << "one line a level";
  EXPECT_EQ(ParseProgress(text), table);
}

// A damaged line is left out, the others kept.
TEST(Progress, DamagedLinesAreLeftOut) {
  const std::string good = "a.quarzel\t00000000000000ff\t1\t5000\t12\t2\t1";
  const char* const damaged[] = {
      "",
      "a.quarzel\t00000000000000ff\t1\t5000\t12\t2",               // a field short
      "a.quarzel\t00000000000000ff\t1\t5000\t12\t2\t1\t9",         // one too many
      "a.quarzel\t0ff\t1\t5000\t12\t2\t1",                         // a short hash
      "a.quarzel\t00000000000000fg\t1\t5000\t12\t2\t1",            // not hex
      "a.quarzel\t00000000000000ff\t2\t5000\t12\t2\t1",            // completed neither 0 nor 1
      "a.quarzel\t00000000000000ff\t1\t-5\t12\t2\t1",              // a time below 0
      "a.quarzel\t00000000000000ff\t1\t5000\t12\t-2\t1",           // attempts below 0
      "a.quarzel\t00000000000000ff\t1\t5000\t12\t2\t99999999999",  // deaths out of range
      "\t00000000000000ff\t1\t5000\t12\t2\t1",                     // no pack
      "a%4.quarzel\t00000000000000ff\t1\t5000\t12\t2\t1",          // a cut escape
      "\xff\xfe.quarzel\t00000000000000ff\t1\t5000\t12\t2\t1",     // no UTF-8
  };
  for (const char* line : damaged) {
    SCOPED_TRACE(line);
    const ProgressTable table =
        ParseProgress(std::string(kHeader) + line + "\nb.quarzel\t0000000000000001\t0\t0\t0\t1\t1\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->first.pack, "b.quarzel");
  }
  EXPECT_EQ(ParseProgress(std::string(kHeader) + good).size(), 1u) << "the last line needs no line feed";
  EXPECT_TRUE(ParseProgress(good + "\n").empty()) << "a file of another format is nothing";
  EXPECT_TRUE(ParseProgress(std::string(4096, '\0')).empty());
}

TEST(Progress, AttemptsKeepTheBestTimeAndScoreAndCountDeaths) {
  TestGame t;
  const auto file = t.folder / kProgressFileName;
  const LevelKey level{"p.quarzel", 42};
  struct Step {
    AttemptEnd end;
    LevelProgress after;
  };
  const Step steps[] = {
      {{false, 9000, 3}, {false, 0, 0, 1, 1}},    {{true, 7000, 10}, {true, 7000, 10, 2, 1}},
      {{true, 8000, 14}, {true, 7000, 14, 3, 1}}, {{false, 100, 0}, {true, 7000, 14, 4, 2}},
      {{true, 6500, 2}, {true, 6500, 14, 5, 2}},
  };
  LevelProgress before;
  for (const Step& s : steps) {
    const auto recorded = RecordAttempt(file, level, s.end);
    ASSERT_TRUE(recorded) << recorded.error();
    EXPECT_EQ(recorded->first, before);
    EXPECT_EQ(recorded->second, s.after);
    before = s.after;
  }
  ASSERT_TRUE(RecordAttempt(file, {"other.quarzel", 42}, {true, 1, 1}));
  const ProgressTable table = ReadProgress(file);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(level), before);
}

// Whatever stands at the file's name, reading gives what can be read and
// writing says why it could not; nothing stands in the game's way.
TEST(Progress, AFileThatCannotBeHadIsNoProgressAndNoWrite) {
  TestGame t;
  const auto file = t.folder / kProgressFileName;
  const LevelKey level{"p.quarzel", 1};
  EXPECT_TRUE(ReadProgress(file).empty()) << "missing";

  std::ofstream(file, std::ios::binary) << "quarzel progress 1\n\xff\x00garbage\t\t\n";
  EXPECT_TRUE(ReadProgress(file).empty());
  ASSERT_TRUE(RecordAttempt(file, level, {true, 5, 5})) << "a damaged file is written anew";
  EXPECT_EQ(ReadProgress(file).size(), 1u);

  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_TRUE(ReadProgress(file).empty()) << "a pipe is never read, which would block";
  EXPECT_FALSE(RecordAttempt(file, level, {true, 5, 5}));
  EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo) << "the pipe stays";

  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_FALSE(RecordAttempt(file, level, {true, 5, 5}));
}

// A level is known by its own lines and its pack's file name: an edited
// level is another, the levels around it and a pack moved elsewhere are not.
TEST(Progress, LevelKeysFollowTheLevelsLines) {
  TestGame t;
  const char* const levels[] = {"#####\r\n#*7e#\r\n#####\r\n", ";name=Two\r\n#####\r\n#* e#\r\n#####\r\n"};
  const auto pack = t.WriteFile("p.quarzel", std::string(levels[0]) + "\r\n" + levels[1] + "\r\n");
  const auto hash = [](const std::filesystem::path& file, std::int16_t n) {
    return (*ReadPackLevel(file, n))->linesHash;
  };
  const std::uint64_t first = hash(pack, 1);
  const std::uint64_t second = hash(pack, 2);
  EXPECT_NE(first, second);
  const auto alone = t.WriteFile("alone.quarzel", std::string(levels[1]) + "\r\n");
  EXPECT_EQ(hash(alone, 1), second) << "the same lines elsewhere";
  const auto lf = t.WriteFile("lf.quarzel", "#####\n#*7e#\n#####\n\n");
  EXPECT_EQ(hash(lf, 1), first) << "line ends of either kind";
  const auto edited =
      t.WriteFile("edited.quarzel", std::string("#####\r\n#*7 e#\r\n#####\r\n\r\n") + levels[1] + "\r\n");
  EXPECT_NE(hash(edited, 1), first);
  EXPECT_EQ(hash(edited, 2), second);
}

// The game's own notes of attempts: on a pack of two levels, a death on the
// first and then its completion, then the second completed.
class GameProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    pack = t.WriteFile("two.quarzel", "#######\r\n#*7  e#\r\n#######\r\n\r\n#######\r\n#* e  #\r\n#######\r\n\r\n");
    t->folders.progress = t.folder / kProgressFileName;
    StartUp(*t, "two.quarzel");
  }

  void Pass(double seconds) {
    t.clock.now = 1000 + seconds;
    RunPass(*t);
  }
  void Walk(Key key, double from, double to) {
    t.keys.Press(key);
    for (double s = from; s < to; s += 0.01) Pass(s);
    t.keys.Release(key);
  }
  LevelProgress Of(std::int16_t level) {
    const ProgressTable table = ReadProgress(t->folders.progress);
    const auto it = table.find(LevelKey{"two.quarzel", (*ReadPackLevel(pack, level))->linesHash});
    return it == table.end() ? LevelProgress{} : it->second;
  }

  TestGame t;
  std::filesystem::path pack;
};

TEST_F(GameProgress, CompletionsAndDeathsAreNoted) {
  RunMenuCommand(*t, MenuCommand::Restart);
  Pass(0.5);
  EXPECT_EQ(Of(1), (LevelProgress{false, 0, 0, 1, 1}));
  Pass(5);
  Walk(Key::Space, 5, 5.2);  // the explosion is over: the level again
  Walk(Key::Right, 6, 6.4);
  ASSERT_EQ(t->world.levelNumber, 2);
  const LevelProgress first = Of(1);
  EXPECT_TRUE(first.completed);
  EXPECT_EQ(first.bestScore, 1);
  // Loaded again at 5.0 or a little later, the exit reached before 6.4.
  EXPECT_GT(first.bestMs, 1000);
  EXPECT_LT(first.bestMs, 1400) << "from the load of the level again, not the first";
  EXPECT_EQ(first.attempts, 2u);
  Walk(Key::Right, 8, 8.4);
  EXPECT_EQ(Of(2).attempts, 1u);
  EXPECT_EQ(Of(1).attempts, 2u);
  EXPECT_EQ(t.ui.messages.size(), 1u) << "the end of the pack, and nothing about progress";
}

TEST_F(GameProgress, PracticeNotesNothing) {
  RunMenuCommand(*t, MenuCommand::Practice);
  RunMenuCommand(*t, MenuCommand::Restart);
  Pass(0.5);
  Walk(Key::Right, 5, 5.4);
  ASSERT_EQ(t->world.levelNumber, 2);
  EXPECT_FALSE(std::filesystem::exists(t->folders.progress));
}

TEST_F(GameProgress, AFileThatCannotBeWrittenIsToldOnce) {
  ASSERT_EQ(::mkfifo(t->folders.progress.c_str(), 0600), 0);
  Walk(Key::Right, 1, 1.4);
  RunMenuCommand(*t, MenuCommand::Restart);
  Pass(3);
  EXPECT_EQ(t->world.gameState, GameState::PlayerDead);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_NE(t.ui.messages[0].find("Не удалось сохранить пройденные уровни"), std::string::npos);
  EXPECT_EQ(t->world.levelNumber, 2) << "the game goes on";
}

}  // namespace
}  // namespace quarzel

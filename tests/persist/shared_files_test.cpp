// The files the game shares with other instances and with other people: a
// table two games write at once, a file of someone else's mode or reached by
// a link, and the temporary files a killed game leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/progression.h"
#include "persist/atomic_file.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::NamesIn;
using testing::ReadFile;
using testing::TestGame;

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A game on a one-level pack whose table is p.quarzel.hs.
struct TableGame {
  TableGame() {
    t.WriteFile("p.quarzel", "*\r\n");
    t->world.packPath = "p.quarzel";
  }
  std::filesystem::path Table() const { return t.folder / "p.quarzel.hs"; }
  void Record(std::int32_t score, const std::string& name) {
    t->world.score = score;
    t.ui.answer = name;
    RecordHiscore(*t);
  }
  TestGame t;
};

// Both results of two games that end at the same moment are kept.
TEST(SharedFiles, TwoGamesWritingOneTableKeepBothResults) {
  constexpr int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    TableGame g;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        ::close(start[1]);
        char go;
        [[maybe_unused]] const ssize_t ignored = ::read(start[0], &go, 1);  // both start together
        g.Record(100 + w, w == 0 ? "first" : "second");
        ::_exit(0);
      }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t writer : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ShowHiscoreTable(*g.t);
    ASSERT_EQ(g.t.ui.hiscoresShown.size(), 1u);
    const auto& shown = g.t.ui.hiscoresShown[0];
    ASSERT_EQ(shown[0], std::make_pair(std::string("second"), 101)) << "round " << round;
    ASSERT_EQ(shown[1], std::make_pair(std::string("first"), 100)) << "round " << round;
    EXPECT_EQ(NamesIn(g.t.folder), (std::vector<std::string>{"p.quarzel", "p.quarzel.hs"}));
  }
}

// Whoever writes the table keeps what makes it shared: its mode, and the
// link through which it is reached.
TEST(SharedFiles, ARewriteKeepsTheModeAndTheLink) {
  struct Case {
    const char* what;
    mode_t mode;
    bool throughLink;
    bool someoneElses;  // owned by nobody, where this user may give it away
  };
  const Case cases[] = {
      {"a table shared with the group", 0664, false, false},
      {"a private table", 0600, false, false},
      {"a table reached through a link", 0644, true, false},
      {"someone else's table", 0666, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableGame g;
    const std::filesystem::path real = g.t.folder / "shared" / "real.hs";
    std::filesystem::create_directories(real.parent_path());
    const std::filesystem::path written = c.throughLink ? real : g.Table();
    g.t.WriteFile(PathToUtf8(std::filesystem::relative(written, g.t.folder)), "");
    if (c.throughLink) std::filesystem::create_symlink(real, g.Table());
    ASSERT_EQ(::chmod(written.c_str(), c.mode), 0);
    if (c.someoneElses) {
      // Only root may give a file away; for anyone else it stays theirs.
      [[maybe_unused]] const int givenAway = ::chown(written.c_str(), 65534, 65534);
    }
    struct stat before {};
    ASSERT_EQ(::stat(written.c_str(), &before), 0);

    g.Record(50, "A");
    EXPECT_EQ(ModeOf(written), c.mode);
    struct stat after {};
    ASSERT_EQ(::stat(written.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(std::filesystem::is_symlink(g.Table()), c.throughLink);
    ASSERT_EQ(ReadFile(written).value_or("").size(), 1280u);
    EXPECT_EQ(ReadFile(written)->substr(0, 3), std::string("\x01\x00"
                                                           "A",
                                                           3));
  }
}

TEST(SharedFiles, ALinkToNothingIsNeitherFollowedNorReplaced) {
  TableGame g;
  std::filesystem::create_symlink(g.t.folder / "elsewhere.hs", g.Table());
  g.Record(50, "A");
  ASSERT_EQ(g.t.ui.messages.size(), 1u);
  EXPECT_TRUE(g.t.ui.messages[0].starts_with("Ошибка: ")) << g.t.ui.messages[0];
  EXPECT_FALSE(std::filesystem::exists(g.t.folder / "elsewhere.hs"));
  EXPECT_TRUE(std::filesystem::is_symlink(g.Table()));
}

// A process that has ended, for a temporary file it left behind.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A game killed while writing leaves its temporary file; the next start and
// the next write remove it. Others' files, and a live writer's, stay.
TEST(SharedFiles, TemporaryFilesOfEndedWritersAreRemoved) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getppid());
  const std::string ours = std::to_string(::getpid());  // an earlier process had the number
  struct Case {
    const char* what;
    std::function<void(TableGame&)> run;
    std::string file;
  };
  const Case cases[] = {
      {"the start, for the settings", [](TableGame& g) { StartUp(*g.t, ""); }, "quarzel.ini"},
      {"the start, for the pack's table", [](TableGame& g) { StartUp(*g.t, "p.quarzel"); }, "p.quarzel.hs"},
      {"a look at the table", [](TableGame& g) { ShowHiscoreTable(*g.t); }, "p.quarzel.hs"},
      {"a settings write",
       [](TableGame& g) {
         const Result<> saved = ShutDown(*g.t);
         ASSERT_TRUE(saved) << saved.error();
       },
       "quarzel.ini"},
      {"a result", [](TableGame& g) { g.Record(5, "A"); }, "p.quarzel.hs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableGame g;
    g.t->folders.settings = g.t.folder / "quarzel.ini";
    g.t->world.packPath = "p.quarzel";
    const std::string stale = c.file + ".quarzel-tmp." + ended + ".17";
    const std::string live = c.file + ".quarzel-tmp." + alive + ".18";
    const std::string earlier = c.file + ".quarzel-tmp." + ours + ".19";
    const std::string foreign = c.file + ".tmp" + ended;
    for (const std::string& name : {stale, live, earlier, foreign}) g.t.WriteFile(name, "partial");
    c.run(g);
    const std::vector<std::string> names = NamesIn(g.t.folder);
    EXPECT_EQ(std::count(names.begin(), names.end(), stale), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), earlier), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), live), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), foreign), 1);
  }
}

TEST(SharedFiles, FindingAFolderWritableLeavesNothingInIt) {
  TestGame t;
  const std::filesystem::path folder = t.folder / "packs";
  std::filesystem::create_directories(folder);
  const auto before = std::filesystem::last_write_time(folder);
  EXPECT_TRUE(IsFolderWritable(folder));
  EXPECT_TRUE(NamesIn(folder).empty());
  // A file made and removed again still changes the folder.
  EXPECT_EQ(std::filesystem::last_write_time(folder), before);
}

// A pack path the one-line settings file cannot hold would make the next
// start open another pack: the file keeps the path stored before.
TEST(SharedFiles, APackPathTheSettingsCannotHoldIsNotStored) {
  const char* const cases[] = {"/levels/two\nlines.quarzel", "/levels/a\rb.quarzel", "/levels/\"a,b\".quarzel"};
  for (const char* path : cases) {
    SCOPED_TRACE(path);
    TestGame t;
    t->folders.settings = t.WriteFile("quarzel.ini", "/levels/old.quarzel\r\n");
    t->world.packPath = path;
    EXPECT_FALSE(IsStorablePackPath(path));
    const Result<> saved = ShutDown(*t);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("one line"), std::string::npos) << saved.error();
    EXPECT_EQ(ReadFile(t->folders.settings), "/levels/old.quarzel\r\n");
  }
  for (const char* path : {"/levels/a,b.quarzel", "\"quoted\".quarzel", " blank.quarzel", "Quarzel.quarzel"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(IsStorablePackPath(path));
  }
}

}  // namespace
}  // namespace quarzel

// Every reader of the game and of the runner against what is not an ordinary
// file: a pipe or a device would block or never end, a folder holds no lines,
// and a link that leads nowhere must not make its target appear.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "app/level_loading.h"
#include "app/progression.h"
#include "persist/hiscores.h"
#include "persist/settings.h"
#include "sim/simulation.h"
#include "test_support.h"
#include "world/level_list.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

struct SpecialFile {
  const char* what;
  // Makes the thing at `path`, with `folder` free for a link's target.
  std::function<void(const std::filesystem::path& path, const std::filesystem::path& folder)> make;
  bool leadsNowhere;  // a link whose target does not exist
};

const SpecialFile kSpecialFiles[] = {
    {"a pipe", [](const auto& path, const auto&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
    {"a link to /dev/zero", [](const auto& path, const auto&) { std::filesystem::create_symlink("/dev/zero", path); },
     false},
    {"a folder", [](const auto& path, const auto&) { std::filesystem::create_directory(path); }, false},
    {"a link to nothing",
     [](const auto& path, const auto& folder) { std::filesystem::create_symlink(folder / "target", path); }, true},
    {"a link loop",
     [](const auto& path, const auto& folder) {
       std::filesystem::create_symlink(path, folder / "loop");
       std::filesystem::create_symlink(folder / "loop", path);
     },
     false},
};

// Runs `check` on a fresh game once for each special file, made at `name`
// in the game's folder.
void ForEachSpecialFile(const char* name, const std::function<void(TestGame&, const std::filesystem::path&)>& check) {
  for (const SpecialFile& special : kSpecialFiles) {
    SCOPED_TRACE(special.what);
    TestGame t;
    const std::filesystem::path odd = t.folder / name;
    special.make(odd, t.folder);
    check(t, odd);
  }
}

int RunSim(const std::vector<std::string>& args, std::string& said) {
  std::ostringstream out, err;
  const int status = sim::RunSimulation(args, out, err);
  said = out.str() + err.str();
  return status;
}

TEST(SpecialFiles, TheGameReadsNothingButOrdinaryFiles) {
  ForEachSpecialFile("odd.quarzel", [](TestGame& t, const std::filesystem::path& odd) {
    t->folders.settings = odd;
    StartUp(*t, "");
    EXPECT_EQ(t->world.packPath, kDefaultPack) << "settings";

    t.ui.messages.clear();
    LoadLevel(*t, 1, PathToUtf8(odd));
    EXPECT_EQ(t->world.gameState, GameState::NoLevel);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find(PathToUtf8(odd)), std::string::npos) << t.ui.messages[0];
    EXPECT_TRUE(LoadLevelList(odd).empty());
    EXPECT_EQ(PreviewLevel(1, odd).rows, 0);
  });
}

TEST(SpecialFiles, AHiscoreTableIsReadButNeverCreatedThroughALink) {
  ForEachSpecialFile("p.quarzel.hs", [](TestGame& t, const std::filesystem::path&) {
    t.WriteFile("p.quarzel", "*\r\n");
    t->world.packPath = "p.quarzel";
    ShowHiscoreTable(*t);
    ASSERT_EQ(t.ui.hiscoresShown.size(), 1u);
    EXPECT_EQ(t.ui.hiscoresShown[0], (std::vector<std::pair<std::string, std::int32_t>>(5, {"", 0})));
    EXPECT_FALSE(std::filesystem::exists(t.folder / "target"));
  });
}

TEST(SpecialFiles, TheRunnerRefusesThemAtOnce) {
  ForEachSpecialFile("odd", [](TestGame& t, const std::filesystem::path& odd) {
    const std::filesystem::path pack = t.WriteFile("p.quarzel", "*e\r\n\r\n");
    const std::vector<std::vector<std::string>> runs = {
        {PathToUtf8(odd)}, {"--check", PathToUtf8(odd)}, {"--keys", PathToUtf8(odd), PathToUtf8(pack)}};
    for (const std::vector<std::string>& args : runs) {
      SCOPED_TRACE(args[0]);
      std::string said;
      EXPECT_EQ(RunSim(args, said), 2);
      EXPECT_NE(said.find(PathToUtf8(odd)), std::string::npos) << said;
    }
  });
}

// Files of /proc look ordinary and may refuse to be read; a pack saved as
// UTF-16 reads as no level at all. Both are told instead of loading nothing.
TEST(SpecialFiles, APackThatCannotBeReadAsTextIsTold) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(TestGame&)> pack;
    const char* told;
  };
  const Case cases[] = {
      {"/proc/self/mem", [](TestGame&) { return std::filesystem::path("/proc/self/mem"); }, "файл не читается"},
      {"UTF-16, little end first",
       [](TestGame& t) { return t.WriteFile("le.quarzel", std::string("\xFF\xFE#\0*\0e\0", 8)); }, "UTF-16"},
      {"UTF-16, big end first",
       [](TestGame& t) { return t.WriteFile("be.quarzel", std::string("\xFE\xFF\0#\0*\0e", 8)); }, "UTF-16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    const std::filesystem::path pack = c.pack(t);
    LoadLevel(*t, 1, PathToUtf8(pack));
    EXPECT_EQ(t->world.gameState, GameState::NoLevel);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find(c.told), std::string::npos) << t.ui.messages[0];
    EXPECT_TRUE(LoadLevelList(pack).empty()) << "the chooser lists no level that cannot load";
  }
}

}  // namespace
}  // namespace quarzel

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "headless/input_script.h"
#include "sim/simulation.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

using testing::RunSim;
using testing::SimRun;

// Everything from `from` up to the next line that starts with "at " or the end.
std::string Block(const std::string& out, const std::string& heading) {
  const std::size_t start = out.find("at " + heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = out.find("\nat ", start + 1);
  return out.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

TEST(HeadlessRunner, PlaysALevelToTheNextOneWithTheScoreKept) {
  TestGame t;
  const auto pack = t.WriteFile(
      "p.quarzel", "#######\r\n#*77 e#\r\n#######\r\n\r\n;name=Вторая\r\n#######\r\n#*  e #\r\n#######\r\n");
  const auto keys = t.WriteFile("keys.txt", "# walk right into the exit\n0 press Right\n0.45 release Right\n");
  const SimRun run = RunSim({"--seconds", "1", "--keys", keys.string(), "--dump-at", "0.2", pack.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("at 0.2")), "sound 0.000 crystal.wav\nsound 0.100 crystal.wav\n");
  EXPECT_NE(run.out.find("sound 0.300 opendoor.wav\nsound 0.301 nextlev.wav\n"), std::string::npos);
  EXPECT_NE(Block(run.out, "0.2").find("score 2\nlives 5\ncrystals 0\nexit closed\nplayer 5 2\n"), std::string::npos);
  const std::string end = Block(run.out, "end");
  EXPECT_EQ(end.substr(0, end.find("grid")),
            "at end\nlevel 2\nstate 0\nscore 2\nlives 5\ncrystals 0\nexit opened\nplayer 3 2\n"
            "caption Quarzel - Вторая\nstatus Level: 2          0000    $00002         5 \nview 0 0\n");
  EXPECT_NE(end.find("grid 22 17\n######################\n# * E ################\n"), std::string::npos);
}

// The runner passes over passes in which nothing is due. A state block at
// every pass makes it run each one, which must give the same game. Here the
// player dies, restarts and collects, with the explosion animation's timing
// deciding the pass of the restart; the passes passed over between blasts
// must still keep that animation's task in step.
TEST(HeadlessRunner, PassingOverQuietPassesChangesNothing) {
  TestGame t;
  const auto keys = t.WriteFile("keys.txt",
                                "0.0500 press Right\n0.4642 release Left\n1.0064 release Left\n1.6639 press Space\n"
                                "2.0162 release Left\n2.2060 tap Right\n2.3167 release Space\n2.4516 tap Up\n"
                                "3.0845 tap Left\n3.1807 press Down\n3.2244 tap Down\n3.6107 release Space\n"
                                "4.0523 tap Down\n4.2495 tap Right\n4.9822 press Space\n5.2637 release Left\n"
                                "5.2968 press Left\n5.7662 tap Up\n5.9633 release Down\n6.5539 release Left\n"
                                "6.7652 tap Up\n6.8695 tap Space\n7.2597 tap Down\n8.1336 tap Left\n"
                                "8.6717 press Left\n8.9538 menu restart\n9.4330 press Left\n9.7231 menu restart\n"
                                "10.1453 press Right\n");
  const std::string pack = PathToUtf8(PathFromUtf8(QUARZEL_SOURCE_DIR) / "assets" / "Quarzel.quarzel");
  const std::vector<std::string> game = {"--level", "4", "--seconds", "10.6", "--keys", keys.string(), pack};
  std::string everyPass;
  for (int ms = 1; ms <= 10600; ++ms) everyPass += (ms > 1 ? "," : "") + std::to_string(ms / 1000.0);
  std::vector<std::string> eachPassRun = game;
  eachPassRun.insert(eachPassRun.begin(), {"--dump-at", everyPass});
  // The sounds and the final state; the blocks at every pass are the other run's own.
  const auto outcome = [](const std::string& out) {
    std::string sounds;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("sound ", 0) == 0) sounds += line + "\n";
    }
    return sounds + Block(out, "end");
  };
  const SimRun quick = RunSim(game);
  const SimRun each = RunSim(eachPassRun);
  ASSERT_EQ(quick.status, 0) << quick.err;
  ASSERT_EQ(each.status, 0) << each.err;
  EXPECT_NE(outcome(quick.out).find("crystal.wav"), std::string::npos);
  EXPECT_EQ(outcome(quick.out), outcome(each.out));
}

TEST(HeadlessRunner, MenuVerbsAndHiscoresArePrinted) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", "!Вниз\r\n#*#\r\n");
  const auto keys = t.WriteFile("keys.txt", "0.5 menu solution\n0.5 menu pause\n1 menu hiscores\n");
  const SimRun run = RunSim({"--seconds", "1.5", "--keys", keys.string(), pack.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("message Решение: Вниз\n"), std::string::npos);
  EXPECT_NE(run.out.find("hiscores\n"), std::string::npos);
  EXPECT_NE(run.out.find("state 1\n"), std::string::npos);
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A pack finished with a result for the table: the runner keeps the table in
// the folder it is given, or in one of its own that is gone afterwards, never
// beside the pack.
TEST(HeadlessRunner, KeepsHiscoresOnlyWhereItIsTold) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", "#######\r\n#*7 e#\r\n#######\r\n");
  const auto keys = t.WriteFile("keys.txt", "0 press Right\n0.5 release Right\n");
  const std::filesystem::path tables = t.folder / "tables";
  const std::filesystem::path scratch = t.folder / "tmp";
  std::filesystem::create_directories(scratch);
  const char* oldTemp = std::getenv("TMPDIR");
  const std::string keptTemp = oldTemp != nullptr ? oldTemp : "";
  struct Case {
    const char* name;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"by default", {}},
      {"told a folder", {"--hiscores", tables.string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::setenv("TMPDIR", scratch.c_str(), 1);
    std::vector<std::string> args = {"--seconds", "1", "--keys", keys.string(), "--name", "Ира"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(pack.string());
    const SimRun run = RunSim(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ask Поздравляю!\nhiscores\nИра\t501\n"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(t.folder / "p.quarzel.hs")) << "a table beside the pack";
    EXPECT_TRUE(NamesIn(scratch).empty()) << "the runner's own folder is removed";
  }
  EXPECT_EQ(NamesIn(tables), std::vector<std::string>{"p.quarzel.hs"});
  // The next run with the same folder reads the table kept there.
  const auto show = t.WriteFile("show.txt", "0.1 menu hiscores\n");
  const SimRun again =
      RunSim({"--seconds", "0.2", "--keys", show.string(), "--hiscores", tables.string(), pack.string()});
  EXPECT_NE(again.out.find("hiscores\nИра\t501\n"), std::string::npos) << again.out;
  if (oldTemp == nullptr) {
    ::unsetenv("TMPDIR");
  } else {
    ::setenv("TMPDIR", keptTemp.c_str(), 1);
  }
}

// --help tells enough to drive the runner: its example key script is one the
// runner takes, and the state block's lines are all named.
TEST(HeadlessRunner, HelpDescribesTheKeyScriptAndTheStateBlock) {
  const SimRun run = RunSim({"--help"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::size_t example = run.out.find("Example:\n");
  ASSERT_NE(example, std::string::npos) << run.out;
  const std::size_t exampleEnd = run.out.find("\n\n", example);
  std::istringstream script(run.out.substr(example + 9, exampleEnd - example - 9));
  const auto events = headless::ParseInputScript(script);
  ASSERT_TRUE(events.ok()) << events.error();
  std::set<headless::Verb> verbs;
  for (const headless::ScriptEvent& e : *events) verbs.insert(e.verb);
  EXPECT_EQ(verbs.size(), 4u) << "the example shows press, release, tap and menu";
  for (const char* word : {"press",  "release", "tap",   "menu",       "Left",      "Space",   "solution", "at end",
                           "level",  "state",   "score", "lives",      "crystals",  "exit",    "player",   "caption",
                           "status", "view",    "grid",  "--hiscores", "--dump-at", "--check", "--moves"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

TEST(HeadlessRunner, RejectsBadInputWithStatusTwo) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", "#*#\r\n");
  const auto badKeys = t.WriteFile("keys.txt", "0 press Right\n\n1 jump Left\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no PACK"},
      {{"--seconds", "x", pack.string()}, "--seconds"},
      {{(t.folder / "missing.quarzel").string()}, "cannot read the pack"},
      {{"--keys", badKeys.string(), pack.string()}, "line 3"},
      {{"--hiscores", pack.string(), pack.string()}, "no folder for the hiscore tables"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace quarzel

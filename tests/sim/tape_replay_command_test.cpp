// quarzel-sim --replay: the verdict on a tape, as exit status and the
// replay line, and the key script of an attempt that completed a level.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/rules_version.h"
#include "sim/simulation.h"
#include "tape/tape_format.h"
#include "tape/tape_pack.h"
#include "tape_test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::RecordedSession;
using testing::TestGame;

using testing::RunSim;
using testing::SimRun;

std::string LastLine(const std::string& text) {
  const std::size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start + 1);
}

TEST(ReplayCommand, TellsAGoodTapeFromABadOneAndFromAnotherPack) {
  TestGame t;
  const std::string pack = PathToUtf8(t.WriteFile("two.quarzel", testing::kTwoLevels));
  const std::string other = PathToUtf8(t.WriteFile("other.quarzel", std::string(testing::kTwoLevels) + "\r\n"));
  const testing::TapeParts p = testing::ShortTape(t.folder);
  std::string diverging = p.stream;
  diverging[diverging.find(static_cast<char>(tape::token::kKeyDownBase + static_cast<int>(Key::Right)))] =
      static_cast<char>(tape::token::kKeyDownBase + static_cast<int>(Key::Down));
  const std::string good = PathToUtf8(t.WriteFile("good.qztape", p.bytes));
  const std::string bad = PathToUtf8(t.WriteFile("bad.qztape", p.bytes.substr(0, p.bytes.size() - 1)));
  const std::string off = PathToUtf8(t.WriteFile("off.qztape", p.header + testing::Framed(diverging)));
  // The rules version opens the header record, after the magic, the format version and the length.
  std::string otherRulesBytes = p.bytes;
  otherRulesBytes[tape::kMagic.size() + 6] = static_cast<char>(kRulesVersion + 6);
  const std::string otherRules = PathToUtf8(t.WriteFile("rules.qztape", otherRulesBytes));
  const std::string otherRulesSaid = "recorded with rules version " + std::to_string(kRulesVersion + 6) +
                                     "; this build plays " + std::to_string(kRulesVersion);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* said;  // in the last line of the output or, failing that, in the error
  };
  const Case cases[] = {
      {"in step", {"--replay", good, pack}, 0, "replay level 2 score 1 lives 5 steps 50 time 0.490 in-step\n"},
      {"damaged", {"--replay", bad, pack}, 2, "the tape is cut short"},
      {"not there", {"--replay", PathToUtf8(t.folder / "none.qztape"), pack}, 2, "cannot read the tape"},
      {"no pack", {"--replay", good, PathToUtf8(t.folder / "none.quarzel")}, 2, "cannot read the pack"},
      {"another pack", {"--replay", good, other}, 3, "is not the pack the tape was recorded on"},
      {"out of step", {"--replay", off, pack}, 3, "went out of step"},
      {"other rules", {"--replay", otherRules, pack}, 4, otherRulesSaid.c_str()},
      {"no tape named", {"--replay"}, 2, "--replay needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SimRun run = RunSim(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string said = run.out.empty() ? run.err : LastLine(run.out) + run.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  const SimRun inStep = RunSim({"--replay", good, pack});
  EXPECT_NE(inStep.out.find("at end\nlevel 2\nstate 0\nscore 1\n"), std::string::npos);
  EXPECT_NE(inStep.out.find("\nstart level 1 score 0 lives 5\nreplay "), std::string::npos) << inStep.out;
  EXPECT_NE(LastLine(RunSim({"--replay", off, pack}).out).find(" diverged\n"), std::string::npos);
}

TEST(ReplayCommand, WritesTheScriptOfTheAttemptThatCompletedALevel) {
  TestGame t;
  const std::string pack = PathToUtf8(t.WriteFile("two.quarzel", testing::kTwoLevels));
  RecordedSession s(t.folder);
  s.Start("two.quarzel");
  // A death on level 1 first: the attempt that counts is the one after it.
  s.Menu(MenuCommand::Restart);
  for (double now = 0; now < 1; now += 0.01) s.Pass(now);
  s.keys.Tap(Key::Space);
  s.Pass(1);
  testing::WalkRight(s, 1.5, 0.6);
  s.Stop();
  const std::string tape = PathToUtf8(t.WriteFile("walk.qztape", s.Tape(0)));

  const SimRun level1 = RunSim({"--replay", tape, "--solution", "1", pack});
  EXPECT_EQ(level1.status, 0) << level1.err;
  EXPECT_EQ(level1.out.substr(0, level1.out.find('\n')),
            "# moves: .4 R3");  // half a second from the restart to the walk
  EXPECT_NE(level1.err.find("completes level 1 in the runner"), std::string::npos) << level1.err;

  const SimRun level2 = RunSim({"--replay", tape, "--solution", "2", pack});
  EXPECT_EQ(level2.status, 1);
  EXPECT_NE(level2.err.find("no attempt on the tape completes level 2"), std::string::npos) << level2.err;
}

// Runs in a folder of its own, and goes back where it was.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// Control characters anywhere but as the line breaks and the tab between a
// hiscore's name and score, as bytes or as the characters U+0080..U+009F.
bool HasControls(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
  }
  return false;
}

// A tape's texts reach the terminal of whoever checks it: its pack path, the
// hint of its start, the name it entered in the table, and its pack's level
// names, each with sequences that would set the terminal's title or clear it.
TEST(ReplayCommand, PrintsTheTapesTextsWithTheirControlsEscaped) {
  TestGame t;
  const std::string packName = "\x1b]0;owned\x07.quarzel";
  const std::string pack =
      PathToUtf8(t.WriteFile(packName, std::string(";name=\x1b[H\x1b[2J\r\n") + testing::kTwoLevels));
  RecordedSession s(t.folder);
  s.show.name =
      "\x1b[2J\xc2\x9b"
      "5m";
  s.Start(packName);
  s.Pass(0);
  s.Menu(MenuCommand::Solution);
  testing::WalkRight(s, 0.01, 1.5);
  s.Stop();
  ASSERT_TRUE(s.shelf.tapes.at(0).summary.enteredHiscores);
  const std::string tape = PathToUtf8(t.WriteFile("t.qztape", testing::WithStart(s.Tape(0), [](auto& start) {
                                                    start.solutionText = "first\r\nthen \x1b[31mred";
                                                  })));

  const SimRun played = RunSim({"--replay", tape, pack});
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_FALSE(HasControls(played.out));
  EXPECT_NE(played.out.find("message Решение: first\\nthen \\x1b[31mred\n"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("\n\\x1b[2J\\u009b5m\t"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("\ncaption Quarzel - \\x1b[H\\x1b[2J\n"), std::string::npos) << played.out;

  const SimRun noPack = RunSim({"--replay", tape});
  EXPECT_EQ(noPack.status, 2);
  EXPECT_FALSE(HasControls(noPack.err));
  EXPECT_NE(noPack.err.find("cannot read the pack \\x1b]0;owned\\x07.quarzel (looked in: "), std::string::npos)
      << noPack.err;
}

TEST(TapePack, IsLookedForInTheCurrentFolderThenInTheDataFolder) {
  using Paths = std::vector<std::filesystem::path>;
  struct Case {
    std::string packPath;
    std::filesystem::path dataFolder;
    Paths candidates;
  };
  const Case cases[] = {
      {"Training.quarzel", "/opt/q", {"/home/u/Training.quarzel", "/opt/q/Training.quarzel"}},
      {"packs/../mine.quarzel", "/opt/q", {"/home/u/mine.quarzel", "/opt/q/mine.quarzel"}},
      {"/media/a/far.quarzel", "/opt/q", {"/media/a/far.quarzel", "/home/u/far.quarzel", "/opt/q/far.quarzel"}},
      {"Training.quarzel", "/home/u/", {"/home/u/Training.quarzel"}},
      {"Training.quarzel", "", {"/home/u/Training.quarzel"}},
      {"", "/opt/q", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packPath + " with the data in " + PathToUtf8(c.dataFolder));
    EXPECT_EQ(tape::PackCandidates(c.packPath, "/home/u", c.dataFolder), c.candidates);
  }
}

// Without PACK the runner finds the tape's pack as the game does, its data
// folder being the one beside it; here the test's own executable, beside the
// shipped packs.
TEST(ReplayCommand, FindsTheTapesPackWhereTheGameDoes) {
  const std::filesystem::path dataFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  ASSERT_TRUE(std::filesystem::exists(dataFolder / "Training.quarzel")) << "the shipped packs lie beside the tests";
  TestGame t;
  std::filesystem::copy_file(dataFolder / "Training.quarzel", t.folder / "Training.quarzel");
  t.WriteFile("mine.quarzel", testing::kTwoLevels);
  t.WriteFile("nowhere.quarzel", testing::kTwoLevels);
  std::filesystem::create_directories(t.folder / "far");
  const std::filesystem::path far = t.WriteFile("far/far.quarzel", testing::kTwoLevels);
  const auto record = [&](const std::string& pack) {
    RecordedSession s(t.folder);
    s.Start(pack);
    testing::WalkRight(s, 0, 0.3);
    s.Stop();
    return PathToUtf8(t.WriteFile(PathToUtf8(PathFromUtf8(pack).stem()) + ".qztape", s.Tape(0)));
  };
  const std::string training = record("Training.quarzel");
  const std::string mine = record("mine.quarzel");
  const std::string nowhere = record("nowhere.quarzel");
  const std::string farAway = record(PathToUtf8(far));
  std::filesystem::remove(far);

  struct Case {
    const char* name;
    std::string tape;
    std::vector<std::pair<std::string, std::string>> here;  // files of the current folder
    int status;
    std::string said;  // in the last line of the output or, failing that, in the error
  };
  const Case cases[] = {
      {"a shipped pack, from the data folder", training, {}, 0, " in-step\n"},
      {"a pack of the current folder", mine, {{"mine.quarzel", testing::kTwoLevels}}, 0, " in-step\n"},
      {"the data folder's, not another one of its name here",
       training,
       {{"Training.quarzel", testing::kTwoLevels}},
       0,
       " in-step\n"},
      {"only another one of its name",
       mine,
       {{"mine.quarzel", std::string(testing::kTwoLevels) + "\r\n"}},
       3,
       "is not the pack the tape was recorded on"},
      {"an absolute path that is gone, by its name here",
       farAway,
       {{"far.quarzel", testing::kTwoLevels}},
       0,
       " in-step\n"},
      {"nowhere",
       nowhere,
       {},
       2,
       "cannot read the pack nowhere.quarzel (looked in: " + PathToUtf8(t.folder / "here" / "nowhere.quarzel") + ", " +
           PathToUtf8(dataFolder / "nowhere.quarzel") + ")\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(t.folder / "here");
    const InFolder here(t.folder / "here");
    for (const auto& [name, content] : c.here) t.WriteFile("here/" + name, content);
    const SimRun run = RunSim({"--replay", c.tape});
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string said = run.out.empty() ? run.err : LastLine(run.out) + run.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace quarzel

namespace quarzel {
namespace {

// The runner proves a level's record: the time from the attempt's start to
// the exit, after the replay line; a game's tape has no record line.
TEST(ReplayCommand, ProvesALevelsRecord) {
  TestGame t;
  const std::string pack = PathToUtf8(t.WriteFile("two.quarzel", testing::kTwoLevels));
  RecordedSession s(t.folder);
  s.game.folders.progress = t.folder / kProgressFileName;
  s.Start("two.quarzel");
  for (double now = 0.0003; now < 0.5; now += 0.01) s.Pass(now);
  testing::WalkRight(s, 0.5, 0.5);
  s.Stop();
  ASSERT_EQ(s.shelf.records.size(), 1u);
  const std::int64_t best = ReadProgress(t.folder / kProgressFileName).begin()->second.bestMs;
  char expected[64];
  std::snprintf(expected, sizeof expected, "\nrecord level 1 time %.3f\n", static_cast<double>(best) / 1000.0);

  const SimRun record =
      RunSim({"--replay", PathToUtf8(t.WriteFile("1_record.qztape", s.shelf.records[0].second)), pack});
  EXPECT_EQ(record.status, 0) << record.err;
  EXPECT_TRUE(record.out.ends_with(expected)) << record.out;
  EXPECT_NE(record.out.find("\nstart level 1 score 0 lives 5\nreplay level 2 score 0 lives 5 "), std::string::npos);

  const SimRun game = RunSim({"--replay", PathToUtf8(t.WriteFile("game.qztape", s.Tape(0))), pack});
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_EQ(game.out.find("record level"), std::string::npos);
}

}  // namespace
}  // namespace quarzel

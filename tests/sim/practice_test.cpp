#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "sim/simulation.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::RunSim;
using testing::SimRun;
using testing::TestGame;

const std::filesystem::path kAssets = PathFromUtf8(QUARZEL_SOURCE_DIR) / "assets";

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The state block headed `heading`, without its heading: its lines up to
// the last row of its grid.
std::string StateAt(const std::string& out, const std::string& heading) {
  const std::size_t start = out.find("at " + heading + "\n");
  if (start == std::string::npos) return {};
  std::istringstream lines(out.substr(out.find('\n', start) + 1));
  std::string block;
  int rows = -1;
  for (std::string line; rows != 0 && std::getline(lines, line); rows = rows > 0 ? rows - 1 : rows) {
    block += line + '\n';
    if (line.starts_with("grid ")) rows = std::stoi(line.substr(line.rfind(' ') + 1)) + 1;
  }
  return block;
}

// Random digging after `from` up to `to`, every key up again half a second
// before the end, when the keyboard has seen every press: what follows finds
// the keyboard as it was.
std::string RandomKeys(double from, double to, std::uint32_t seed) {
  static const char* const kKeys[] = {"Left", "Right", "Up", "Down", "Space"};
  std::mt19937 dice(seed);
  std::ostringstream script;
  for (double t = from + 0.05; t < to - 0.6; t += 0.05 + static_cast<double>(dice() % 300) / 1000.0) {
    const char* key = kKeys[dice() % 5];
    script << t << (dice() % 3 == 0 ? " release " : " press ") << key << '\n';
  }
  for (const char* key : kKeys) script << std::max(from, to - 0.5) << " release " << key << '\n';
  return script.str();
}

struct Pack {
  const char* name;
  int level;
};

// Levels with enemies, boulders and amoeba, whose random draws a rewind
// must take back too.
constexpr Pack kPacks[] = {{"Caves.quarzel", 1}, {"Caves.quarzel", 4}, {"Caves.quarzel", 10}, {"Quarzel.quarzel", 9}};

// The world a rewind of S seconds at T leaves is the world of T - S: the
// state block after the pass at T, played on from there, is the one dumped
// at T - S, whatever moved in between.
TEST(Practice, RewindReturnsTheStateOfThatManySecondsBefore) {
  struct Case {
    double at;
    double seconds;
  };
  // Within one second, across several checkpoints, and from a fraction.
  const Case cases[] = {{3, 1}, {4.5, 2.5}, {2.2, 0.35}, {6, 4}};
  for (const Pack& pack : kPacks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(pack.name) + " level " + std::to_string(pack.level) + " rewind " +
                   std::to_string(c.seconds) + " at " + std::to_string(c.at));
      TestGame t;
      std::ostringstream at, before, rewind;
      at << c.at;
      before << c.at - c.seconds;
      rewind << c.at << " rewind " << c.seconds << '\n';
      // The keys are up at both times, so that the pass after the rewind
      // reads the keyboard as the pass at the earlier time did.
      const auto keys = t.WriteFile(
          "keys.txt", RandomKeys(0, c.at - c.seconds, 7) + RandomKeys(c.at - c.seconds, c.at, 8) + rewind.str());
      const SimRun run = RunSim({"--practice", "--level", std::to_string(pack.level), "--seconds",
                                 std::to_string(c.at + 0.5), "--keys", keys.string(), "--dump-at",
                                 before.str() + "," + at.str(), PathToUtf8(kAssets / pack.name)});
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string earlier = StateAt(run.out, before.str());
      ASSERT_FALSE(earlier.empty()) << run.out;
      EXPECT_EQ(StateAt(run.out, at.str()), earlier);
    }
  }
}

// What follows a rewind is as if the seconds taken back were never played:
// a game that digs on after a rewind ends as the game that never played
// those seconds.
TEST(Practice, AGameRewoundGoesOnAsIfTheSecondsWereNeverPlayed) {
  for (const Pack& pack : kPacks) {
    SCOPED_TRACE(std::string(pack.name) + " level " + std::to_string(pack.level));
    TestGame t;
    constexpr double kSplit = 3;
    constexpr double kTakenBack = 1.5;
    constexpr double kAfter = 4;
    const std::string before = RandomKeys(0, kSplit, 11);
    std::istringstream after(RandomKeys(0, kAfter, 12));
    std::ostringstream straight, rewound;
    straight << before;
    rewound << before << RandomKeys(kSplit, kSplit + kTakenBack, 13) << kSplit + kTakenBack << " rewind " << kTakenBack
            << '\n';
    for (std::string line; std::getline(after, line);) {
      std::istringstream fields(line);
      double time = 0;
      std::string rest;
      fields >> time;
      std::getline(fields, rest);
      straight << kSplit + time << rest << '\n';
      rewound << kSplit + kTakenBack + time << rest << '\n';
    }
    const auto run = [&](const std::string& name, const std::string& script, double seconds) {
      const SimRun r =
          RunSim({"--practice", "--level", std::to_string(pack.level), "--seconds", std::to_string(seconds), "--keys",
                  t.WriteFile(name, script).string(), PathToUtf8(kAssets / pack.name)});
      EXPECT_EQ(r.status, 0) << r.err;
      return StateAt(r.out, "end");
    };
    const std::string expected = run("straight.txt", straight.str(), kSplit + kAfter);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(run("rewound.txt", rewound.str(), kSplit + kTakenBack + kAfter), expected);
  }
}

// A rewind goes back no further than practice began: to the level's load
// here, however far it is asked to go.
TEST(Practice, RewindGoesBackToWherePracticeBeganAtMost) {
  TestGame t;
  const auto keys = t.WriteFile("keys.txt", "0 press Right\n1.5 release Right\n2 rewind 60\n");
  const SimRun run = RunSim({"--practice", "--seconds", "2.5", "--keys", keys.string(), "--dump-at", "0,2",
                             PathToUtf8(kAssets / "Training.quarzel")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(StateAt(run.out, "2"), StateAt(run.out, "0"));
}

// Practice enters no result in a hiscore table: the game over shows the
// table as it was, and asks for no name.
TEST(Practice, EntersNoHiscoreAndMarksTheCaption) {
  TestGame t;
  const auto pack = t.WriteFile("p.quarzel", "#######\r\n#*77 e#\r\n#######\r\n\r\n");
  std::string script = "0 press Right\n0.15 release Right\n";
  for (int life = 0; life < 6; ++life)
    script += std::to_string(1 + 2 * life) + " menu restart\n" + std::to_string(2 + 2 * life) + " tap Space\n";
  const auto keys = t.WriteFile("keys.txt", script);
  const auto tables = t.folder / "tables";
  for (const bool practice : {false, true}) {
    SCOPED_TRACE(practice ? "practice" : "a game");
    std::filesystem::remove_all(tables);
    std::vector<std::string> args = {"--seconds",        "14",     "--name",      "Ира",        "--hiscores",
                                     PathToUtf8(tables), "--keys", keys.string(), pack.string()};
    if (practice) args.insert(args.begin(), "--practice");
    const SimRun run = RunSim(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("ask ") != std::string::npos, !practice) << run.out;
    EXPECT_NE(run.out.find("hiscores\n"), std::string::npos) << "the game over shows the table";
    const std::string table = FileText(tables / "p.quarzel.hs");
    EXPECT_EQ(table.find(EncodeText("Ира")) != std::string::npos, !practice) << table;
    EXPECT_EQ(run.out.find("— практика\n") != std::string::npos, practice);
  }
}

TEST(Practice, RewindOutsidePracticeIsAUsageError) {
  TestGame t;
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"1 rewind 1\n", "only practice can"},
      {"1 rewind 0\n", "line 1: bad number of seconds '0'"},
      {"1 rewind -2\n", "line 1: bad number of seconds '-2'"},
      {"1 rewind soon\n", "line 1: bad number of seconds 'soon'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto keys = t.WriteFile("keys.txt", c.script);
    const SimRun run = RunSim({"--keys", keys.string(), PathToUtf8(kAssets / "Training.quarzel")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace quarzel

// quarzel-sim --solve on small caves: the plan it prints must complete the
// level when the runner plays it, also where crystals have to be made first.

#include <gtest/gtest.h>

#include <sstream>

#include "sim/simulation.h"
#include "solve/solver.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

std::string Pack(const std::string& needed, const std::vector<std::string>& rows) {
  std::string text = ";name=cave\r\n" + needed + "\r\n";
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

const std::string kWall = "######################";
const std::string kDirt = "#....................#";

struct SolvableCave {
  const char* name;
  const char* needed;
  std::vector<std::string> rows;
};

const SolvableCave kSolvableCaves[] = {
    {"digging",
     "3",
     {kWall, "#*....7..............#", kDirt, "#.........7..........#", kDirt, "#..............7.....#", kDirt, kDirt,
      kDirt, kDirt, kDirt, kDirt, kDirt, kDirt, kDirt, "#...................e#", kWall}},
    // No crystal lies anywhere: the boulder has to be pushed down the shaft
    // onto the butterfly, whose blast leaves the crystals.
    {"butterfly",
     "2",
     {kWall, "#*...................#", "#.......o ...........#", "#.......# #..........#", "#.......# #..........#",
      "#.......# #..........#", "#.......#!#..........#", "#.......###..........#", kDirt, kDirt, kDirt, kDirt, kDirt,
      kDirt, kDirt, "#...................e#", kWall}},
};

// Plays the key script in the runner.
void ExpectCompletes(TestGame& t, const std::filesystem::path& pack, const std::string& script) {
  const auto keys = t.WriteFile("plan.keys", script);
  std::ostringstream played, playErr;
  ASSERT_EQ(sim::RunSimulation({"--seconds", "300", "--keys", PathToUtf8(keys), PathToUtf8(pack)}, played, playErr), 0)
      << playErr.str();
  EXPECT_NE(played.str().find(" nextlev.wav\n"), std::string::npos) << played.str().substr(played.str().find("at end"));
}

class SolverTest : public ::testing::TestWithParam<SolvableCave> {};

TEST_P(SolverTest, PrintsAKeyScriptThatCompletesTheLevel) {
  TestGame t;
  const auto pack = t.WriteFile("cave.quarzel", Pack(GetParam().needed, GetParam().rows));
  std::ostringstream out, err;
  ASSERT_EQ(sim::RunSimulation({"--solve", "--seconds", "120", "--seeds", "1", PathToUtf8(pack)}, out, err), 0)
      << err.str();
  const std::string script = out.str();
  EXPECT_EQ(script.rfind("# moves: ", 0), 0u) << script;
  EXPECT_EQ(err.str().rfind("solution: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find(" of 4 seeds 1-1 and start delays"), std::string::npos) << err.str();

  ExpectCompletes(t, pack, script);
}

INSTANTIATE_TEST_SUITE_P(Caves, SolverTest, ::testing::ValuesIn(kSolvableCaves),
                         [](const ::testing::TestParamInfo<SolvableCave>& each) { return each.param.name; });

// The search goes on from where the opening leaves the player, who has walked
// away from the crystals: the plan keeps the opening and still completes.
TEST(Solver, PlanBeginsWithTheMovesGivenWithFrom) {
  TestGame t;
  const auto pack = t.WriteFile("cave.quarzel", Pack(kSolvableCaves[0].needed, kSolvableCaves[0].rows));
  const std::string opening = "D9 R3 U";
  std::ostringstream out, err;
  ASSERT_EQ(sim::RunSimulation({"--solve", "--seeds", "0", "--from", opening, PathToUtf8(pack)}, out, err), 0)
      << err.str();
  const std::string script = out.str();
  const std::string moves = script.substr(0, script.find('\n')).substr(std::string("# moves: ").size());
  EXPECT_EQ(solve::ExpandMoves(moves).rfind(solve::ExpandMoves(opening), 0), 0u) << moves;
  ExpectCompletes(t, pack, script);
}

TEST(Solver, ExitStatusSaysWhetherAPlanWasFound) {
  TestGame t;
  // The exit lies behind steel: no plan exists, and the search only runs out of time.
  std::vector<std::string> walled = {kWall, "#*...................#"};
  for (int row = 3; row <= 14; ++row) walled.push_back(kDirt);
  walled.push_back("#..................###");
  walled.push_back("#..................#e#");
  walled.push_back(kWall);
  const auto sealed = PathToUtf8(t.WriteFile("sealed.quarzel", Pack("0", walled)));
  const auto open = PathToUtf8(t.WriteFile("open.quarzel", Pack("0", kSolvableCaves[0].rows)));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* says;  // the start of standard error
  };
  const Case cases[] = {
      {{"--solve", "--seconds", "1", "--seeds", "0", sealed}, 1, "no solution: "},
      {{"--solve", "--level", "2", open}, 2, "quarzel-sim: the pack has no level 2"},
      {{"--solve", "--level", "one", open}, 2, "quarzel-sim: --level needs"},
      {{"--solve", "--seeds", open}, 2, "quarzel-sim: --seeds needs"},
      {{"--solve", "--frames", "3", open}, 2, "quarzel-sim: unknown option --frames"},
      {{"--solve", "--from", "R2 X", open}, 2, "quarzel-sim: --from: unknown move 'X'"},
      // These collect the crystals and walk into the exit: nothing is left to search.
      {{"--solve", "--from", "R5 D2 R4 D2 R5 D10 R5", open}, 2, "quarzel-sim: the moves given with --from end the level"},
      {{"--solve"}, 2, "quarzel-sim: no PACK given"},
      {{"--solve", PathToUtf8(t.folder / "missing.quarzel")}, 2, "quarzel-sim: cannot read the pack"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSimulation(c.arguments, out, err), c.status) << c.arguments.back() << ": " << err.str();
    EXPECT_EQ(err.str().rfind(c.says, 0), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace quarzel

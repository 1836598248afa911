// Every level of the shipped packs is played to its end from a recorded key
// script, so a change to the rules or to a level that makes one unsolvable
// (or solvable only differently) shows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "app/level_loading.h"
#include "headless/input_script.h"
#include "headless/move_script.h"
#include "sim/simulation.h"
#include "test_support.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

using testing::TestGame;

const std::filesystem::path kSourceDir = PathFromUtf8(QUARZEL_SOURCE_DIR);
// Each shipped pack, the fewest levels it holds, and how much of what a level
// can yield its exit may ask for: the training pack may ask for all, every
// level of the default pack leaves a crystal spare, and the open caves a fifth.
struct ShippedPack {
  const char* name;
  int levels;
  double neededShare;  // at most this share of the yield
  int spare;           // at least this many crystals left over
};
const ShippedPack kShippedPacks[] = {{"Quarzel", 20, 1.0, 1}, {"Training", 8, 1.0, 0}, {"Caves", 20, 0.8, 1}};
// Every level is proven for these seeds of the amoeba's random source: its
// NN.keys completes it for each, or a seed S for which it cannot has its own
// NN.seedS.keys.
constexpr std::uint32_t kProvenSeeds = 32;
// How long the run goes on after the last key, for the exit to be entered.
constexpr double kSettleSeconds = 0.5;

struct Solution {
  std::string pack;  // file name without ".quarzel"
  int level;         // the level it solves, from its file name
  std::filesystem::path keys;
  std::uint32_t seed;  // the one seed it is for (NN.seedS.keys), or 0 for every other
};

void PrintTo(const Solution& s, std::ostream* out) {
  *out << s.pack << " level " << s.level;
  if (s.seed != 0) *out << " seed " << s.seed;
}

// NN.keys or NN.seedS.keys.
Solution SolutionFromFile(const std::string& pack, const std::filesystem::path& keys) {
  const std::string stem = keys.stem().string();
  const std::size_t dot = stem.find(".seed");
  const std::uint32_t seed = dot == std::string::npos ? 0 : static_cast<std::uint32_t>(std::stoul(stem.substr(dot + 5)));
  return {pack, std::stoi(stem.substr(0, dot)), keys, seed};
}

std::vector<Solution> AllSolutions() {
  std::vector<Solution> solutions;
  for (const ShippedPack& shipped : kShippedPacks) {
    const std::string pack = shipped.name;
    const std::filesystem::path folder = kSourceDir / "tests" / "solutions" / pack;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      if (entry.path().extension() != ".keys") continue;
      solutions.push_back(SolutionFromFile(pack, entry.path()));
    }
  }
  std::sort(solutions.begin(), solutions.end(), [](const Solution& a, const Solution& b) {
    return std::tie(a.pack, a.level, a.seed) < std::tie(b.pack, b.level, b.seed);
  });
  return solutions;
}

// The seeds a solution has to complete its level for: its own, or every
// proven seed that has no solution of its own.
std::vector<std::uint32_t> SeedsFor(const Solution& s, const std::vector<Solution>& all) {
  if (s.seed != 0) return {s.seed};
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t seed = 1; seed <= kProvenSeeds; ++seed) {
    const bool ownFile = std::any_of(all.begin(), all.end(), [&](const Solution& other) {
      return other.pack == s.pack && other.level == s.level && other.seed == seed;
    });
    if (!ownFile) seeds.push_back(seed);
  }
  return seeds;
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The value after "NAME " in a state block.
std::string Field(const std::string& block, const std::string& name) {
  const std::size_t at = block.find("\n" + name + " ");
  if (at == std::string::npos) return {};
  const std::size_t start = at + name.size() + 2;
  return block.substr(start, block.find('\n', start) - start);
}

void ExpectCompletes(const Solution& s, const std::filesystem::path& pack, std::uint32_t seed, double seconds,
                     int needed, bool lastLevel);

class SolutionTest : public ::testing::TestWithParam<Solution> {};

TEST_P(SolutionTest, CompletesItsLevelForEveryProvenSeed) {
  const Solution& s = GetParam();
  TestGame t;
  // The pack is played from a copy, so that nothing the game writes beside
  // it lands in the source tree.
  const std::filesystem::path pack = t.folder / (s.pack + ".quarzel");
  std::filesystem::copy_file(kSourceDir / "assets" / (s.pack + ".quarzel"), pack);

  LoadLevel(*t, static_cast<std::int16_t>(s.level), PathToUtf8(pack));
  ASSERT_EQ(t->world.gameState, GameState::Playing) << "the pack has no level " << s.level;
  const int needed = t->world.crystalsNeeded;
  LoadLevel(*t, static_cast<std::int16_t>(s.level + 1), PathToUtf8(pack));
  const bool lastLevel = t->world.gameState == GameState::NoLevel;

  std::ifstream keysFile(s.keys);
  const Result<std::vector<headless::ScriptEvent>> events = headless::ParseInputScript(keysFile);
  ASSERT_TRUE(events) << events.error();
  ASSERT_FALSE(events->empty());
  const double seconds = events->back().time + kSettleSeconds;

  for (const std::uint32_t seed : SeedsFor(s, AllSolutions())) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectCompletes(s, pack, seed, seconds, needed, lastLevel);
  }
}

void ExpectCompletes(const Solution& s, const std::filesystem::path& pack, std::uint32_t seed, double seconds,
                     int needed, bool lastLevel) {
  std::ostringstream out, err;
  const int status =
      sim::RunSimulation({"--level", std::to_string(s.level), "--seed", std::to_string(seed), "--seconds",
                          std::to_string(seconds), "--keys", PathToUtf8(s.keys), PathToUtf8(pack)},
                         out, err);
  ASSERT_EQ(status, 0) << err.str();
  const std::string log = out.str();
  const std::size_t completed = log.find(" nextlev.wav\n");
  ASSERT_NE(completed, std::string::npos) << "the level was not completed:\n" << log.substr(log.find("at end"));
  EXPECT_EQ(CountOf(log, " nextlev.wav\n"), 1);

  if (lastLevel) {
    EXPECT_NE(log.find("message Все!: ", completed), std::string::npos) << log;
    return;
  }
  // Crystals count 1 while the level still needs them and 2 after that.
  const std::string played = log.substr(0, completed);
  const int collected = CountOf(played, " crystal.wav\n");
  ASSERT_GE(collected, needed);
  const int earned = needed + 2 * (collected - needed);
  const std::string end = log.substr(log.find("at end"));
  EXPECT_EQ(Field(end, "level"), std::to_string(s.level + 1));
  EXPECT_EQ(Field(end, "state"), "0");
  EXPECT_GT(earned, 0);
  EXPECT_EQ(Field(end, "score"), std::to_string(earned));
  // No life was lost on the way.
  EXPECT_EQ(Field(end, "lives"), std::to_string(5 + CountOf(played, " extrlife.wav\n")));
}

INSTANTIATE_TEST_SUITE_P(Packs, SolutionTest, ::testing::ValuesIn(AllSolutions()),
                         [](const ::testing::TestParamInfo<Solution>& each) {
                           const Solution& s = each.param;
                           return s.pack + "_" + std::to_string(s.level) +
                                  (s.seed != 0 ? "_seed" + std::to_string(s.seed) : std::string());
                         });

// What a level can yield at most: its crystals, 9 for each butterfly and,
// where magic walls are, one for each boulder.
int CrystalsToBeHad(const WorldState& world) {
  int crystals = 0, butterflies = 0, boulders = 0;
  bool magic = false;
  for (int y = 1; y <= world.levelHeight; ++y) {
    for (int x = 1; x <= world.levelWidth; ++x) {
      switch (world.grid(x, y)) {
        case TileKind::Crystal: ++crystals; break;
        case TileKind::Butterfly: ++butterflies; break;
        case TileKind::Boulder: ++boulders; break;
        case TileKind::MagicWallDormant: magic = true; break;
        default: break;
      }
    }
  }
  return crystals + 9 * butterflies + (magic ? boulders : 0);
}

TEST(ShippedPacks, HaveASolutionForEveryLevelAndCrystalsToSpare) {
  const std::vector<Solution> solutions = AllSolutions();
  for (const ShippedPack& pack : kShippedPacks) {
    SCOPED_TRACE(pack.name);
    TestGame t;
    const std::string path = PathToUtf8(kSourceDir / "assets" / (std::string(pack.name) + ".quarzel"));
    int levels = 0;
    for (LoadLevel(*t, 1, path); t->world.gameState == GameState::Playing;
         LoadLevel(*t, static_cast<std::int16_t>(levels + 1), path)) {
      ++levels;
      const bool solved = std::any_of(solutions.begin(), solutions.end(), [&](const Solution& s) {
        return s.pack == pack.name && s.level == levels && s.seed == 0;
      });
      EXPECT_TRUE(solved) << "level " << levels << " has no solution";
      const int yield = CrystalsToBeHad(t->world);
      const int needed = t->world.crystalsNeeded;
      EXPECT_LE(needed, pack.neededShare * yield) << "level " << levels << " asks for " << needed << " of " << yield;
      EXPECT_GE(yield - needed, pack.spare) << "level " << levels << " asks for " << needed << " of " << yield;
    }
    EXPECT_GE(levels, pack.levels);
  }
}

// A walk that turns at every step, with pauses between, in a corridor two
// cells high: a move that was lost or taken twice would leave the player
// elsewhere.
TEST(MoveScript, GivesOneStepPerMoveOverALongWalk) {
  TestGame t;
  const std::string wall(100, '#');
  const std::string open = "#" + std::string(98, ' ') + "#";
  const auto pack = t.WriteFile("p.quarzel", wall + "\r\n#*" + open.substr(2) + "\r\n" + open + "\r\n" + wall + "\r\n");
  std::string moves;
  for (int i = 0; i < 45; ++i) moves += i % 3 == 0 ? "R D . R U " : "R2 D R U L ";
  const Result<std::string> script = headless::MovesToKeyScript(moves);
  ASSERT_TRUE(script) << script.error();
  EXPECT_EQ(script->rfind("# moves: " + moves + "\n", 0), 0u);
  const auto keys = t.WriteFile("k.txt", *script);

  std::ostringstream out, err;
  ASSERT_EQ(sim::RunSimulation({"--seconds", "60", "--keys", keys.string(), pack.string()}, out, err), 0) << err.str();
  // Each round takes the player two cells to the right, back on his row.
  EXPECT_NE(out.str().find("\nplayer 92 2\n"), std::string::npos) << out.str().substr(out.str().find("at end"));
}

TEST(MoveScript, RejectsWhatIsNotAMove) {
  for (const char* moves : {"R3 X", "L0", "D123456789"}) {
    const Result<std::string> script = headless::MovesToKeyScript(moves);
    ASSERT_FALSE(script) << moves;
    EXPECT_FALSE(script.error().empty());
  }
}

}  // namespace
}  // namespace quarzel

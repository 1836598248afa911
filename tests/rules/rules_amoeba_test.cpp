#include <gtest/gtest.h>

#include "rules/gravity.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

// The draw that gives outcome r of the 200.
double DrawFor(int outcome) {
  return (outcome + 0.5) / 200.0;
}

constexpr int kRight = 1;
constexpr int kLeft = 2;
constexpr int kDown = 3;
constexpr int kUp = 4;

struct GrowthCase : NamedCase {
  Picture before;
  std::vector<int> outcomes;  // queued, one per amoeba cell visited
  int passes;
  Picture after;
  int growSounds;
  int drawsMade;
};

class AmoebaGrowth : public CaveCases<GrowthCase> {};

TEST_P(AmoebaGrowth, TakesOneDrawPerAmoebaCellAndPass) {
  const GrowthCase& c = GetParam();
  for (const int outcome : c.outcomes) game.random.values.push_back(DrawFor(outcome));
  RunPasses(game, c.passes, ApplyGravity);
  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(game.sound.requests, Sounds(static_cast<std::size_t>(c.growSounds), "amoeba.wav"));
  EXPECT_EQ(game.random.draws, c.drawsMade);
}

// A cell grown right or down is visited later in the same pass and draws at once.
INSTANTIATE_TEST_SUITE_P(
    Growth, AmoebaGrowth,
    ::testing::Values(
        GrowthCase{"GrowsRight", {"   ", " x ", "   "}, {kRight}, 1, {"   ", " xx", "   "}, 1, 2},
        GrowthCase{"GrowsLeft", {"   ", " x ", "   "}, {kLeft}, 1, {"   ", "xx ", "   "}, 1, 1},
        GrowthCase{"GrowsDown", {"   ", " x ", "   "}, {kDown}, 1, {"   ", " x ", " x "}, 1, 2},
        GrowthCase{"GrowsUp", {"   ", " x ", "   "}, {kUp}, 1, {" x ", " x ", "   "}, 1, 1},
        GrowthCase{"GrowsIntoDirt", {"...", ".x.", "..."}, {kRight}, 1, {"...", ".xx", "..."}, 1, 2},
        GrowthCase{"OtherOutcomesGrowNothing", {"   ", " x ", "   "}, {0, 5, 199}, 3, {"   ", " x ", "   "}, 0, 3},
        // Anything but space and dirt wastes the draw. The free cell between
        // the two amoeba cells, never drawn for, makes the pass take their
        // steps: a walled-in cell would only draw.
        GrowthCase{"NeverIntoOtherCodes",
                   {"wow#w", "*x x#", "wewww"},
                   {kUp, kUp, kLeft, kRight, kDown, kDown},
                   3,
                   {"wow#w", "*x x#", "wewww"},
                   0,
                   6},
        GrowthCase{"NewCellOnTheRightGrowsInTheSamePass", {"x  "}, {kRight, kRight}, 1, {"xxx"}, 2, 3},
        // The walled-in cell top left still takes the first draw, the next cell the second.
        GrowthCase{"WalledInCellsDrawInTurn", {"xx", "x "}, {kRight, kDown}, 1, {"xx", "xx"}, 1, 4},
        // A walled-in cell grows in the same pass into the cell an object left.
        GrowthCase{"IntoTheCellOfAFallenBoulder", {"ox", " x", " x"}, {kLeft}, 1, {"xx", "ox", " x"}, 1, 3},
        GrowthCase{"IntoTheCellOfABoulderRolledLeft", {" ox", " wx"}, {kLeft}, 1, {"oxx", " wx"}, 1, 2}),
    CaseName<GrowthCase>);

struct ContactCase : NamedCase {
  Picture before;
  Picture after;
  Sounds sounds;
};

class AmoebaContact : public CaveCases<ContactCase> {};

TEST_P(AmoebaContact, SetsOffOrthogonalEnemies) {
  const ContactCase& c = GetParam();
  ApplyGravity(*game);
  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(game.sound.requests, c.sounds);
}

// One enemy, 'E', beside the amoeba and its blast, 'B'.
struct Side {
  const char* name;
  Picture before;
  Picture after;
};

const Side kSides[] = {
    {"Right", {".....", ".....", "..xE.", ".....", "....."}, {".....", "..BBB", "..BBB", "..BBB", "....."}},
    {"Left", {".....", ".....", ".Ex..", ".....", "....."}, {".....", "BBB..", "BBB..", "BBB..", "....."}},
    {"Below", {".....", ".....", "..x..", "..E..", "....."}, {".....", ".....", ".BBB.", ".BBB.", ".BBB."}},
    {"Above", {".....", "..E..", "..x..", ".....", "....."}, {".BBB.", ".BBB.", ".BBB.", ".....", "....."}},
};

struct EnemyKind {
  const char* name;
  char letter;
  char blast;  // what its blast leaves
  const char* sound;
};

const EnemyKind kEnemyKinds[] = {{"Crawler", '%', '&', "explode.wav"}, {"Butterfly", '!', '7', "bflykill.wav"}};

// Each kind of enemy on each side of the amoeba, then the cases of their own.
std::vector<ContactCase> ContactCases() {
  std::vector<ContactCase> cases;
  for (const EnemyKind& kind : kEnemyKinds) {
    for (const Side& side : kSides) {
      cases.push_back({{std::string(kind.name) + side.name},
                       WithLetter(side.before, 'E', kind.letter),
                       WithLetter(side.after, 'B', kind.blast),
                       {kind.sound}});
    }
  }
  cases.push_back({{"DiagonalEnemiesAreSafe"},
                   {".....", ".%...", "..x..", "...!.", "....."},
                   {".....", ".%...", "..x..", "...!.", "....."},
                   {}});
  // Both blast: the crawler first, then the butterfly over its debris.
  cases.push_back({{"CrawlersBeforeButterflies"},
                   {".....", ".....", ".%x!.", ".....", "....."},
                   {".....", "&&777", "&&777", "&&777", "....."},
                   {"explode.wav", "bflykill.wav"}});
  // The amoeba cell turned crystal falls in the object step of the same visit.
  cases.push_back({{"CrystalLeftByAButterflyFallsAtOnce"},
                   {".!.", ".x.", ". .", "..."},
                   {"777", "7 7", ".7.", "..."},
                   {"bflykill.wav", "fall.wav"}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Contact, AmoebaContact, ::testing::ValuesIn(ContactCases()), CaseName<ContactCase>);

TEST(AmoebaContact, WithinAKindTheRightNeighbourGoesFirst) {
  TestGame t;
  t.SetCave({".....", ".....", ".!x!.", ".....", "....."});
  ApplyGravity(*t);
  ASSERT_FALSE(t.canvas.draws.empty());
  // The first cell drawn is the first of the right butterfly's scan.
  EXPECT_EQ(t.canvas.draws.front().x, 2 * kCellSize);
  EXPECT_EQ(t.canvas.draws.front().y, 1 * kCellSize);
  EXPECT_EQ(t.sound.requests, (Sounds{"bflykill.wav", "bflykill.wav"}));
}

}  // namespace
}  // namespace quarzel

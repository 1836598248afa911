#include <gtest/gtest.h>

#include "rules/gravity.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using testing::CaseName;
using testing::Picture;
using testing::Sounds;
using testing::TestGame;

// The draw that gives outcome r of the 200.
double DrawFor(int outcome) {
  return (outcome + 0.5) / 200.0;
}

constexpr int kRight = 1;
constexpr int kLeft = 2;
constexpr int kDown = 3;
constexpr int kUp = 4;

struct GrowthCase {
  const char* name;
  Picture before;
  std::vector<int> outcomes;  // queued, one per amoeba cell visited
  int passes;
  Picture after;
  int growSounds;
  int drawsMade;
};

std::ostream& operator<<(std::ostream& out, const GrowthCase& c) {
  return out << c.name;
}

class AmoebaGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(AmoebaGrowth, TakesOneDrawPerAmoebaCellAndPass) {
  const GrowthCase& c = GetParam();
  TestGame t;
  t.SetCave(c.before);
  for (const int outcome : c.outcomes) t.random.values.push_back(DrawFor(outcome));
  for (int i = 0; i < c.passes; ++i) ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), c.after);
  EXPECT_EQ(t.sound.requests, Sounds(static_cast<std::size_t>(c.growSounds), "amoeba.wav"));
  EXPECT_EQ(t.random.draws, c.drawsMade);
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

struct ContactCase {
  const char* name;
  Picture before;
  Picture after;
  Sounds sounds;
};

std::ostream& operator<<(std::ostream& out, const ContactCase& c) {
  return out << c.name;
}

class AmoebaContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(AmoebaContact, SetsOffOrthogonalEnemies) {
  const ContactCase& c = GetParam();
  TestGame t;
  t.SetCave(c.before);
  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), c.after);
  EXPECT_EQ(t.sound.requests, c.sounds);
}

const Sounds kCrawlerBlast = {"explode.wav"};
const Sounds kButterflyBlast = {"bflykill.wav"};

INSTANTIATE_TEST_SUITE_P(Contact, AmoebaContact,
                         ::testing::Values(ContactCase{"CrawlerRight",
                                                       {".....", ".....", "..x%.", ".....", "....."},
                                                       {".....", "..&&&", "..&&&", "..&&&", "....."},
                                                       kCrawlerBlast},
                                           ContactCase{"CrawlerLeft",
                                                       {".....", ".....", ".%x..", ".....", "....."},
                                                       {".....", "&&&..", "&&&..", "&&&..", "....."},
                                                       kCrawlerBlast},
                                           ContactCase{"CrawlerBelow",
                                                       {".....", ".....", "..x..", "..%..", "....."},
                                                       {".....", ".....", ".&&&.", ".&&&.", ".&&&."},
                                                       kCrawlerBlast},
                                           ContactCase{"CrawlerAbove",
                                                       {".....", "..%..", "..x..", ".....", "....."},
                                                       {".&&&.", ".&&&.", ".&&&.", ".....", "....."},
                                                       kCrawlerBlast},
                                           ContactCase{"ButterflyRight",
                                                       {".....", ".....", "..x!.", ".....", "....."},
                                                       {".....", "..777", "..777", "..777", "....."},
                                                       kButterflyBlast},
                                           ContactCase{"ButterflyLeft",
                                                       {".....", ".....", ".!x..", ".....", "....."},
                                                       {".....", "777..", "777..", "777..", "....."},
                                                       kButterflyBlast},
                                           ContactCase{"ButterflyBelow",
                                                       {".....", ".....", "..x..", "..!..", "....."},
                                                       {".....", ".....", ".777.", ".777.", ".777."},
                                                       kButterflyBlast},
                                           ContactCase{"ButterflyAbove",
                                                       {".....", "..!..", "..x..", ".....", "....."},
                                                       {".777.", ".777.", ".777.", ".....", "....."},
                                                       kButterflyBlast},
                                           ContactCase{"DiagonalEnemiesAreSafe",
                                                       {".....", ".%...", "..x..", "...!.", "....."},
                                                       {".....", ".%...", "..x..", "...!.", "....."},
                                                       {}},
                                           // Both blast: the crawler first, then the butterfly over its debris.
                                           ContactCase{"CrawlersBeforeButterflies",
                                                       {".....", ".....", ".%x!.", ".....", "....."},
                                                       {".....", "&&777", "&&777", "&&777", "....."},
                                                       {"explode.wav", "bflykill.wav"}},
                                           // The amoeba cell turned crystal falls in the object step of the same visit.
                                           ContactCase{"CrystalLeftByAButterflyFallsAtOnce",
                                                       {".!.", ".x.", ". .", "..."},
                                                       {"777", "7 7", ".7.", "..."},
                                                       {"bflykill.wav", "fall.wav"}}),
                         CaseName<ContactCase>);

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

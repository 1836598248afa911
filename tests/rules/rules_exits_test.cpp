#include <gtest/gtest.h>

#include "rules/exits.h"
#include "rules/explosions.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

TEST(OpenExits, OpensEveryClosedExitWithOneSoundFirst) {
  TestGame t;
  t.SetCave({"e..", "..e", "*.."});
  OpenExits(*t);
  EXPECT_EQ(t.Cave(), (std::vector<std::string>{"E..", "..E", "*.."}));
  EXPECT_EQ(t.sound.requests, std::vector<std::string>{"opendoor.wav"});
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 1, TileKind::ExitOpen), Drawn(3, 2, TileKind::ExitOpen)}));
  EXPECT_TRUE(t->world.exitOpened);
}

TEST(OpenExits, LevelWithoutExitsStillSoundsAndCountsAsOpened) {
  TestGame t;
  t.SetCave({"*.."});
  OpenExits(*t);
  EXPECT_EQ(t.sound.requests, std::vector<std::string>{"opendoor.wav"});
  EXPECT_TRUE(t.canvas.draws.empty());
  EXPECT_TRUE(t->world.exitOpened);
}

// Opening changes closed exits only: one a blast has destroyed stays debris,
// and an open exit is blasted like any other cell.
TEST(OpenExits, ExitDestroyedBeforeTheOpeningIsNotRestored) {
  struct Case {
    const char* name;
    bool blastFirst;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"blast, then opening", true, {"&&&.E", "&&&..", "&&&.*"}},
      {"opening, then blast", false, {"&&&.E", "&&&..", "&&&.*"}},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.SetCave({"e...e", ".....", "....*"});
    if (c.blastFirst) ExplodeToEmpty(*t, 2, 2);
    OpenExits(*t);
    if (!c.blastFirst) ExplodeToEmpty(*t, 2, 2);
    EXPECT_EQ(t.Cave(), c.after) << c.name;
    EXPECT_TRUE(t->world.exitOpened) << c.name;
  }
}

}  // namespace
}  // namespace quarzel

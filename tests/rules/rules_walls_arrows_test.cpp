#include <gtest/gtest.h>

#include "rules/gravity.h"
#include "rules/walls_arrows.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

struct SweepCase : NamedCase {
  Picture before;
  int calls;
  Picture after;
  int sounds;  // how many times the task's one sound was requested
};

// Walls and arrows are swept alike: a case calls the task, then reads the
// cave and how often the task's sound was asked for.
class Sweeps : public CaveCases<SweepCase> {
 protected:
  void ExpectSweep(void (*task)(RulesGame&), const std::string& sound) {
    const SweepCase& c = GetParam();
    RunPasses(game, c.calls, task);
    EXPECT_EQ(game.Cave(), c.after);
    EXPECT_EQ(game.sound.requests, Sounds(static_cast<std::size_t>(c.sounds), sound));
  }
};

class GrowingWalls : public Sweeps {};

TEST_P(GrowingWalls, GrowIntoEmptyCellsOnTheirAxis) {
  ExpectSweep(GrowWalls, "grow.wav");
}

INSTANTIATE_TEST_SUITE_P(
    Walls, GrowingWalls,
    ::testing::Values(
        SweepCase{"HorizontalGrowsOneCellEachWay", {"   =   "}, 1, {"  ===  "}, 2},
        SweepCase{"HorizontalGrowsOnNextCall", {"   =   "}, 2, {" ===== "}, 4},
        SweepCase{"VerticalGrowsOneCellEachWay", {" ", " ", "|", " ", " "}, 1, {" ", "|", "|", "|", " "}, 2},
        SweepCase{"HorizontalStopsAtDirtAndNeverGrowsUpOrDown", {"   ", ".= ", "   "}, 1, {"   ", ".==", "   "}, 1},
        SweepCase{"VerticalStopsAtDirtAndNeverGrowsSideways", {" . ", " | ", "   "}, 1, {" . ", " | ", " | "}, 1},
        // Column 1 is swept before column 2, so the horizontal wall wins.
        SweepCase{"FirstWallInTheSweepTakesASharedCell", {".|.", "= .", "..."}, 1, {".|.", "==.", "..."}, 1},
        SweepCase{"NothingButSpaceIsGrownInto", {"*=%", ".|<", "o!7"}, 1, {"*=%", ".|<", "o!7"}, 0}),
    CaseName<SweepCase>);

// Each wall grows into its first side before its second: left before right,
// up before down, each new cell drawn as it grows.
TEST(GrowingWalls, NewCellsAreDrawnLeftThenRightAndUpThenDown) {
  TestGame t;
  t.SetCave({"   ", " = ", "   ", "  |", "   "});
  GrowWalls(*t);
  const TileKind h = TileKind::GrowingWallH;
  const TileKind v = TileKind::GrowingWallV;
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 2, h), Drawn(3, 2, h), Drawn(3, 3, v), Drawn(3, 5, v)}));
}

class Arrows : public Sweeps {};

TEST_P(Arrows, FlyIntoEmptyCellsOnly) {
  ExpectSweep(MoveArrows, "arrow.wav");
}

INSTANTIATE_TEST_SUITE_P(
    Flights, Arrows,
    ::testing::Values(
        // Against the sweep a train moves as one; along it, only its front.
        SweepCase{"LeftTrainMovesTogether", {"  << "}, 1, {" <<  "}, 2},
        SweepCase{"RightTrainLeavesAGap", {"  >> "}, 1, {"  > >"}, 1},
        SweepCase{"RightTrainCatchesUpNextCall", {"  >> "}, 2, {"   >>"}, 2},
        SweepCase{"UpTrainMovesTogether", {" ", "^", "^"}, 1, {"^", "^", " "}, 2},
        SweepCase{"DownTrainLeavesAGap", {"v", "v", " "}, 1, {"v", " ", "v"}, 1},
        SweepCase{"HeadOnArrowsStopFacingEachOther", {" > < "}, 2, {"  >< "}, 1},
        SweepCase{"ArrowWaitsInFrontOfDirt", {">."}, 1, {">."}, 0},
        // Column 1 is swept before column 2: the right arrow takes the cell.
        SweepCase{"FirstArrowInTheSweepTakesASharedCell", {".v.", "> .", "..."}, 1, {".v.", " >.", "..."}, 1},
        SweepCase{"ArrowAlreadyInFrontOfThePlayerDoesNothing", {"v", "*"}, 1, {"v", "*"}, 0}),
    CaseName<SweepCase>);

TEST(Arrows, CellLeftBehindIsDrawnBeforeTheArrowsNewCell) {
  TestGame t;
  t.SetCave({"> "});
  MoveArrows(*t);
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 1, TileKind::Empty), Drawn(2, 1, TileKind::ArrowRight)}));
}

// An arrival in front of the player kills him and ends the pass at once: an
// arrow that moved earlier in it keeps its marker through the gravity pass and
// skips the next arrow pass, whose end turns it back.
TEST(Arrows, KillEndsThePassAndLeavesMarkersUntilTheNextPass) {
  TestGame t;
  t.SetCave({"  < v  ", ".... ..", "....*..", "......."});
  t->world.lives = 3;

  MoveArrows(*t);
  const Picture afterKill = {" ?     ", "...&&&.", "...&&&.", "...&&&."};
  EXPECT_EQ(t.Cave(), afterKill);
  EXPECT_EQ(t.sound.requests, (Sounds{"arrow.wav", "arrow.wav", "explode.wav"}));
  EXPECT_EQ(t->world.lives, 2);
  EXPECT_EQ(t->world.gameState, GameState::PlayerDead);

  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), afterKill);

  MoveArrows(*t);
  EXPECT_EQ(t.Cave()[0], " <     ");
  MoveArrows(*t);
  EXPECT_EQ(t.Cave()[0], "<      ");
  EXPECT_EQ(t.sound.requests.size(), 4u);
}

// After the kill, arrows later in the sweep stay where they are: the up
// arrow in column 3 lies outside the blast and has a free cell ahead.
TEST(Arrows, NoArrowLaterInTheSweepFliesAfterAKill) {
  TestGame t;
  t.SetCave({"v  ", "  ^", "*  "});
  MoveArrows(*t);
  EXPECT_EQ(t.Cave(), (Picture{"   ", "&&^", "&& "}));
  EXPECT_EQ(t.sound.requests, (Sounds{"arrow.wav", "explode.wav"}));
}

}  // namespace
}  // namespace quarzel

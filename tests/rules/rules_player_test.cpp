#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "rules/player.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

struct StepCase : NamedCase {
  Picture before;
  int dx;
  int dy;
  Picture after;
  Sounds sounds;
};

class PlayerStep : public CaveCases<StepCase> {};

TEST_P(PlayerStep, ChangesExactlyTheCellsOfTheRule) {
  const StepCase& c = GetParam();
  // Start facing away from a horizontal step, so that a step that happens
  // shows in the facing and one that does not leaves it.
  const Facing facingBefore = c.dx > 0 ? Facing::Left : Facing::Right;
  game->world.playerFacing = facingBefore;

  const PlayerMove move = MovePlayer(*game, c.dx, c.dy);

  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(game.sound.requests, c.sounds);
  const bool stepped = c.after != c.before;
  EXPECT_EQ(move, stepped ? PlayerMove::Stepped : PlayerMove::Blocked);
  const Facing facingAfter = !stepped || c.dx == 0 ? facingBefore : (c.dx > 0 ? Facing::Right : Facing::Left);
  EXPECT_EQ(game->world.playerFacing, facingAfter);
  if (!stepped) {
    EXPECT_TRUE(game.canvas.draws.empty());
  }
}

const Sounds kShift = {"shift.wav"};

INSTANTIATE_TEST_SUITE_P(
    Moves, PlayerStep,
    ::testing::Values(StepCase{"DigsDirt", {"*."}, 1, 0, {" *"}, {}},
                      StepCase{"WalksIntoSpace", {" *"}, -1, 0, {"* "}, {}},
                      StepCase{"WalksDown", {"*", " "}, 0, 1, {" ", "*"}, {}},
                      StepCase{"PushesBoulderRight", {"*o  ", ".. ."}, 1, 0, {" *o ", ".. ."}, kShift},
                      StepCase{"PushesBoulderLeft", {" o* ", "w..."}, -1, 0, {"o*  ", "w..."}, kShift},
                      StepCase{"BoulderWithSpaceUnderItStays", {"*o  ", ". .."}, 1, 0, {"*o  ", ". .."}, {}},
                      StepCase{"BoulderBeforeDirtStays", {"*o. ", "...."}, 1, 0, {"*o. ", "...."}, {}},
                      StepCase{"BoulderBeforeBoulderStays", {"*oo ", "...."}, 1, 0, {"*oo ", "...."}, {}},
                      StepCase{"BoulderCannotBePushedUp", {" ", "o", "*"}, 0, -1, {" ", "o", "*"}, {}},
                      StepCase{"BoulderCannotBePushedDown", {"*", "o", " ", "."}, 0, 1, {"*", "o", " ", "."}, {}},
                      StepCase{"ArrowUpPushedUp", {" ", "^", "*"}, 0, -1, {"^", "*", " "}, kShift},
                      StepCase{"ArrowUpPushedDown", {"*", "^", " "}, 0, 1, {" ", "*", "^"}, kShift},
                      StepCase{"ArrowUpPushedLeft", {" ^*"}, -1, 0, {"^* "}, kShift},
                      StepCase{"ArrowUpPushedRight", {"*^ "}, 1, 0, {" *^"}, kShift},
                      StepCase{"ArrowDownPushedUp", {" ", "v", "*"}, 0, -1, {"v", "*", " "}, kShift},
                      StepCase{"ArrowBeforeDirtStays", {"*>."}, 1, 0, {"*>."}, {}},
                      StepCase{"ArrowBeforeArrowStays", {"*<<"}, 1, 0, {"*<<"}, {}},
                      StepCase{"SteelBlocks", {"*#"}, 1, 0, {"*#"}, {}},
                      StepCase{"BrickBlocks", {"w*"}, -1, 0, {"w*"}, {}},
                      StepCase{"ClosedExitBlocks", {"*e"}, 1, 0, {"*e"}, {}},
                      StepCase{"CrawlerBlocksAndDoesNotKill", {"*%"}, 1, 0, {"*%"}, {}},
                      StepCase{"ButterflyBlocksAndDoesNotKill", {"!", "*"}, 0, -1, {"!", "*"}, {}},
                      StepCase{"AmoebaBlocks", {"*x"}, 1, 0, {"*x"}, {}},
                      StepCase{"DormantMagicWallBlocks", {"*m"}, 1, 0, {"*m"}, {}},
                      StepCase{"ActiveMagicWallBlocks", {"*M"}, 1, 0, {"*M"}, {}},
                      StepCase{"DebrisBlocksAndDoesNotKill", {"&*"}, -1, 0, {"&*"}, {}},
                      StepCase{"GrowingWallHBlocks", {"*="}, 1, 0, {"*="}, {}},
                      StepCase{"GrowingWallVBlocks", {"*", "|"}, 0, 1, {"*", "|"}, {}}),
    CaseName<StepCase>);

// A pass marker blocks like a wall.
TEST(PlayerStep, MarkersBlock) {
  for (const TileKind kind : {TileKind::MovedBoulder, TileKind::MovedArrowLeft, TileKind::GrownWallH}) {
    TestGame t;
    t.SetCave({"*  "});
    t->world.grid(2, 1) = kind;
    MovePlayer(*t, 1, 0);
    EXPECT_EQ(t->world.grid(2, 1), kind) << Code(kind);
    EXPECT_EQ(t->world.playerX, 1) << Code(kind);
    EXPECT_TRUE(t.canvas.draws.empty()) << Code(kind);
    EXPECT_TRUE(t.sound.requests.empty()) << Code(kind);
  }
}

TEST(PlayerStep, PushedBoulderIsDrawnFirstThenTheTwoPlayerCells) {
  TestGame t;
  t.SetCave({"*o  ", ".. ."});
  MovePlayer(*t, 1, 0);
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(3, 1, TileKind::Boulder), Drawn(1, 1, TileKind::Empty),
                                               DrawnCell{2, 1, kPlayerRightStrip}}));
}

TEST(PlayerStep, LeftStepTurnsTheSpriteAndAVerticalStepKeepsIt) {
  TestGame t;
  t.SetCave({"  *", "   "});
  MovePlayer(*t, -1, 0);
  MovePlayer(*t, 0, 1);
  EXPECT_EQ(t->world.playerFacing, Facing::Left);
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector<DrawnCell>{{3, 1, Code(TileKind::Empty)},
                                                          {2, 1, kPlayerLeftStrip},
                                                          {2, 1, Code(TileKind::Empty)},
                                                          {2, 2, kPlayerLeftStrip}}));
  EXPECT_EQ(t.Cave(), (Picture{"   ", " * "}));
}

struct ScoringCase {
  std::int16_t crystalsNeeded;
  std::int32_t score;
  std::int16_t crystalsNeededAfter;
  std::int32_t scoreAfter;
  bool extraLife;
};

std::ostream& operator<<(std::ostream& out, const ScoringCase& c) {
  return out << "needed " << c.crystalsNeeded << ", score " << c.score;
}

class CrystalScoring : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(CrystalScoring, CountsPointsLivesAndSounds) {
  const ScoringCase& c = GetParam();
  TestGame t;
  t.SetCave({"*7"});
  WorldState& w = t->world;
  w.crystalsNeeded = c.crystalsNeeded;
  w.score = c.score;
  w.lives = 3;

  MovePlayer(*t, 1, 0);

  EXPECT_EQ(w.crystalsNeeded, c.crystalsNeededAfter);
  EXPECT_EQ(w.score, c.scoreAfter);
  EXPECT_EQ(w.lives, c.extraLife ? 4 : 3);
  const Sounds sounds = c.extraLife ? Sounds{"extrlife.wav", "crystal.wav"} : Sounds{"crystal.wav"};
  EXPECT_EQ(t.sound.requests, sounds);
  EXPECT_EQ(t.Cave(), Picture{" *"});
}

INSTANTIATE_TEST_SUITE_P(Crystals, CrystalScoring,
                         ::testing::Values(ScoringCase{3, 10, 2, 11, false},    // needed: one point
                                           ScoringCase{0, 10, 0, 12, false},    // beyond the demand: two
                                           ScoringCase{-2, 10, -2, 12, false},  // below zero counts as beyond
                                           ScoringCase{1, 99, 0, 100, true},    // reaching a hundred
                                           ScoringCase{0, 98, 0, 100, true},    // reaching it with two
                                           ScoringCase{0, 99, 0, 101, true},    // passing it
                                           ScoringCase{0, 100, 0, 102, false},  // already past
                                           ScoringCase{0, 199, 0, 201, true}));

TEST(PlayerStep, OpenExitIsReportedAndTheKeyboardCompletesTheLevel) {
  TestGame t;
  t->world.packPath = t.WriteFile("two.quarzel", "*E\r\n\r\n;name=Second\r\n..*.\r\n").string();
  t->world.levelNumber = 1;
  t.SetCave({"*E"});

  // The step itself changes nothing: the player stays and nothing sounds.
  EXPECT_EQ(MovePlayer(*t, 1, 0), PlayerMove::ReachedExit);
  EXPECT_EQ(t.Cave(), (Picture{"*E"}));
  EXPECT_TRUE(t.sound.requests.empty());
  EXPECT_EQ(t->world.levelNumber, 1);

  // The keyboard's step goes on to the next level; "nextlev.wav" is progression's.
  t.keys.Tap(Key::Right);
  PollKeyboard(*t);
  EXPECT_EQ(t.sound.requests, Sounds{"nextlev.wav"});
  EXPECT_EQ(t->world.levelNumber, 2);
  EXPECT_EQ(t->world.gameState, GameState::Playing);
  EXPECT_EQ(t->world.playerX, 3);
  EXPECT_EQ(t->world.playerY, 1);
}

}  // namespace
}  // namespace quarzel

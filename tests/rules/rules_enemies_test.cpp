#include <gtest/gtest.h>

#include <utility>

#include "rules/enemies.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

struct Heading {
  int dx;
  int dy;
  bool operator==(const Heading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heading& h) {
  return out << "(" << h.dx << "," << h.dy << ")";
}

void SetHeading(TestGame& t, int x, int y, Heading h) {
  t->world.enemyDirX(x, y) = static_cast<std::int16_t>(h.dx);
  t->world.enemyDirY(x, y) = static_cast<std::int16_t>(h.dy);
}

Heading HeadingAt(TestGame& t, int x, int y) {
  return {t->world.enemyDirX(x, y), t->world.enemyDirY(x, y)};
}

const Heading kRight{1, 0};
const Heading kLeft{-1, 0};
const Heading kUp{0, -1};
const Heading kNone{0, 0};

// Crawlers and butterflies move alike; every case runs with both.
class EnemyKinds : public ::testing::TestWithParam<char> {
 protected:
  // The picture with every 'E' replaced by this run's enemy letter.
  Picture With(Picture picture) const { return WithLetter(std::move(picture), 'E', GetParam()); }
};

TEST_P(EnemyKinds, CirclesA2x2SquareCounterClockwiseInOpenSpace) {
  TestGame t;
  t.SetCave(With({"      ", "      ", "   E  ", "      ", "      "}));
  SetHeading(t, 4, 3, kRight);
  const std::vector<Picture> steps = {
      With({"      ", "   E  ", "      ", "      ", "      "}),
      With({"      ", "  E   ", "      ", "      ", "      "}),
      With({"      ", "      ", "  E   ", "      ", "      "}),
      With({"      ", "      ", "   E  ", "      ", "      "}),
  };
  for (const Picture& expected : steps) {
    MoveEnemies(*t);
    EXPECT_EQ(t.Cave(), expected);
  }
  EXPECT_EQ(HeadingAt(t, 4, 3), kRight);
}

// A is scanned first and moves; B then finds A's new cell taken and turns
// round; next pass A faces B and turns round while B moves away.
TEST_P(EnemyKinds, TwoEnemiesInACorridorTurnRound) {
  TestGame t;
  t.SetCave(With({".......", "  E E  ", "......."}));
  SetHeading(t, 3, 2, kRight);
  SetHeading(t, 5, 2, kLeft);

  MoveEnemies(*t);
  EXPECT_EQ(t.Cave(), With({".......", "   EE  ", "......."}));
  EXPECT_EQ(HeadingAt(t, 4, 2), kRight);
  EXPECT_EQ(HeadingAt(t, 5, 2), kRight);

  MoveEnemies(*t);
  EXPECT_EQ(t.Cave(), With({".......", "   E E ", "......."}));
  EXPECT_EQ(HeadingAt(t, 4, 2), kLeft);
  EXPECT_EQ(HeadingAt(t, 6, 2), kRight);
}

// Moves are taken column by column: B, in column 1, takes the cell that A,
// higher up in column 2, heads for too, and A turns round.
TEST_P(EnemyKinds, ColumnsAreScannedBeforeRows) {
  TestGame t;
  t.SetCave(With({".E.", "E .", "..."}));
  SetHeading(t, 2, 1, Heading{0, 1});
  SetHeading(t, 1, 2, kRight);
  MoveEnemies(*t);
  EXPECT_EQ(t.Cave(), With({".E.", " E.", "..."}));
  EXPECT_EQ(HeadingAt(t, 2, 1), kUp);
  EXPECT_EQ(HeadingAt(t, 2, 2), kRight);
}

// Round a block with its wall on the left-hand side: straight on while the
// wall goes on, a quarter turn at each of its corners, once round in 14
// passes.
TEST_P(EnemyKinds, FollowsTheWallOnItsLeftRoundABlock) {
  TestGame t;
  const Picture ring = {".......", ".     .", ". ... .", ". ... .", ".     .", "......."};
  Picture start = ring;
  start[1][4] = 'E';
  t.SetCave(With(start));
  SetHeading(t, 5, 2, kLeft);
  struct Step {
    int x, y;
    Heading heading;
  };
  const Heading kDown{0, 1};
  const Step path[] = {{4, 2, kLeft}, {3, 2, kLeft},  {2, 2, kLeft},  {2, 3, kDown},  {2, 4, kDown},
                       {2, 5, kDown}, {3, 5, kRight}, {4, 5, kRight}, {5, 5, kRight}, {6, 5, kRight},
                       {6, 4, kUp},   {6, 3, kUp},    {6, 2, kUp},    {5, 2, kLeft}};
  for (const Step& step : path) {
    MoveEnemies(*t);
    Picture expected = ring;
    expected[static_cast<std::size_t>(step.y - 1)][static_cast<std::size_t>(step.x - 1)] = 'E';
    ASSERT_EQ(t.Cave(), With(expected)) << "pass to " << step.x << "," << step.y;
    EXPECT_EQ(HeadingAt(t, step.x, step.y), step.heading) << step.x << "," << step.y;
  }
}

TEST_P(EnemyKinds, BoxedInReversesEveryPassWithoutMoving) {
  TestGame t;
  t.SetCave(With({"...", ".E.", "..."}));
  SetHeading(t, 2, 2, kRight);
  MoveEnemies(*t);
  EXPECT_EQ(HeadingAt(t, 2, 2), kLeft);
  MoveEnemies(*t);
  EXPECT_EQ(HeadingAt(t, 2, 2), kRight);
  EXPECT_EQ(t.Cave(), With({"...", ".E.", "..."}));
  EXPECT_TRUE(t.canvas.draws.empty());
}

TEST_P(EnemyKinds, CellLeftBehindIsDrawnBeforeTheNewCell) {
  TestGame t;
  t.SetCave(With({"...", "E  ", "..."}));
  SetHeading(t, 1, 2, kRight);
  MoveEnemies(*t);
  const TileKind kind = TileForLetter(GetParam());
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 2, TileKind::Empty), Drawn(2, 2, kind)}));
}

INSTANTIATE_TEST_SUITE_P(CrawlerAndButterfly, EnemyKinds, ::testing::Values('%', '!'),
                         [](const ::testing::TestParamInfo<char>& each) {
                           return std::string(each.param == '%' ? "Crawler" : "Butterfly");
                         });

struct StartCase : NamedCase {
  Picture before;  // the enemy stands at (2, 2) without a heading
  Picture after;
  int x;  // where it stands after one pass
  int y;
  Heading heading;
};

class FirstHeading : public CaveCases<StartCase> {};

TEST_P(FirstHeading, ComesFromTheWallsAround) {
  const StartCase& c = GetParam();
  MoveEnemies(*game);
  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(HeadingAt(game, c.x, c.y), c.heading);
}

// A wall above counts most, then below, then left, then right.
INSTANTIATE_TEST_SUITE_P(
    Walls, FirstHeading,
    ::testing::Values(
        StartCase{"WallBelowStartsLeft", {"   ", " % ", " . "}, {"   ", "%  ", " . "}, 1, 2, kLeft},
        StartCase{"WallsAboveAndBelowStartRight", {" . ", " % ", " . "}, {" . ", "  %", " . "}, 3, 2, kRight},
        // Heading right with nothing on its left-hand side turns up at once.
        StartCase{"WallLeftStartsRightAndTurnsUp", {"   ", ".% ", "   "}, {" % ", ".  ", "   "}, 2, 1, kUp},
        StartCase{"WallRightStartsLeftAndTurnsDown", {"   ", " %.", "   "}, {"   ", "  .", " % "}, 2, 3, Heading{0, 1}},
        // The left wall is tested after the right one and wins.
        StartCase{"WallsLeftAndRightStartRightAndTurnUp", {"   ", ".%.", "   "}, {" % ", ". .", "   "}, 2, 1, kUp},
        StartCase{"NoWallKeepsNoHeadingAndStays", {"   ", " % ", "   "}, {"   ", " % ", "   "}, 2, 2, kNone}),
    CaseName<StartCase>);

// Boulders and crystals alike; every case runs with both.
class EnemyFalls : public ::testing::TestWithParam<char> {
 protected:
  // The picture with every 'O' replaced by this run's object letter.
  Picture With(Picture picture) const { return WithLetter(std::move(picture), 'O', GetParam()); }
};

// All blasts under falling objects come before any move: the butterfly on
// the left would otherwise step into the blast first and chain.
TEST_P(EnemyFalls, FallingObjectBlastsTheEnemyBeforeAnythingMoves) {
  TestGame t;
  t.SetCave(With({"..O..", "! %..", "....."}));
  t->world.fallingGrid(3, 1) = -1;
  SetHeading(t, 1, 2, kRight);
  MoveEnemies(*t);
  EXPECT_EQ(t.Cave(), (Picture{".&&&.", "!&&&.", ".&&&."}));
  EXPECT_EQ(t.sound.requests, std::vector<std::string>{"explode.wav"});
  EXPECT_EQ(HeadingAt(t, 1, 2), kLeft);
}

TEST_P(EnemyFalls, ObjectLyingStillOnAnEnemyDoesNothing) {
  TestGame t;
  t.SetCave(With({".O.", ".!.", "..."}));
  MoveEnemies(*t);
  EXPECT_EQ(t.Cave(), With({".O.", ".!.", "..."}));
  EXPECT_TRUE(t.sound.requests.empty());
}

// The crawler's blast reaches the player first and ends there, so the cell
// right of the crawler stays free; its debris must not move into it as if
// it were still the crawler.
TEST_P(EnemyFalls, EnemyBlownUpBeforeTheMovesStaysDebris) {
  TestGame t;
  t.SetCave(With({".O..", "*% .", "...."}));
  t->world.fallingGrid(2, 1) = -1;
  MoveEnemies(*t);
  EXPECT_EQ(t.Cave(), (Picture{"&&..", "&& .", "&&.."}));
  EXPECT_EQ(t.sound.requests, (std::vector<std::string>{"explode.wav", "explode.wav"}));
}

INSTANTIATE_TEST_SUITE_P(BoulderAndCrystal, EnemyFalls, ::testing::Values('o', '7'),
                         [](const ::testing::TestParamInfo<char>& each) {
                           return std::string(each.param == 'o' ? "Boulder" : "Crystal");
                         });

}  // namespace
}  // namespace quarzel

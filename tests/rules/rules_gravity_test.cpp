#include <gtest/gtest.h>

#include "rules/gravity.h"
#include "rules/player.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

const std::string kFall = "fall.wav";
const std::string kMagic = "magic.wav";

struct GravityCase : NamedCase {
  Picture before;
  int passes;
  Picture after;
  Picture falling;  // fallingGrid afterwards: '-' for -1, '0' for 0
  Sounds sounds;
};

// The falling flags of the cave's cells, in the table's alphabet.
Picture FallingFlags(TestGame& t) {
  Picture rows;
  for (int y = 1; y <= t->world.levelHeight; ++y) {
    std::string row;
    for (int x = 1; x <= t->world.levelWidth; ++x) row += t->world.fallingGrid(x, y) == -1 ? '-' : '0';
    rows.push_back(row);
  }
  return rows;
}

class Gravity : public CaveCases<GravityCase> {};

TEST_P(Gravity, MovesObjectsOneCellPerPass) {
  const GravityCase& c = GetParam();
  RunPasses(game, c.passes, ApplyGravity);
  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(FallingFlags(game), c.falling);
  EXPECT_EQ(game.sound.requests, c.sounds);
}

const Picture kColumnOfThree = {"#o#", "#7#", "#o#", "# #", "# #", "# #", "#.#"};

// An object, 'O', lands in the second pass on a target, 'T', that it sets
// off; the blast leaves 'B' around the target.
GravityCase FallOnto(const char* name, char object, char target, char blast, const std::string& sound) {
  const Picture before = WithLetter(WithLetter({".O.", ". .", ".T.", "..."}, 'O', object), 'T', target);
  const Picture after = WithLetter({". .", "BBB", "BBB", "BBB"}, 'B', blast);
  return {{name}, before, 2, after, {"000", "0-0", "000", "000"}, {kFall, sound}};
}

INSTANTIATE_TEST_SUITE_P(
    Falls, Gravity,
    ::testing::Values(
        // A fall moves the flag with the object; resting clears it.
        GravityCase{"BoulderFallsOneCell", {"o", " ", " ", "."}, 1, {" ", "o", " ", "."}, {"0", "-", "0", "0"}, {}},
        GravityCase{
            "BoulderLandsWithOneSound", {"o", " ", " ", "."}, 3, {" ", " ", "o", "."}, {"0", "0", "0", "0"}, {kFall}},
        // Rows go top first, so each object still sees the one below it in place.
        GravityCase{"ColumnOfThreeFirstPass",
                    kColumnOfThree,
                    1,
                    {"#o#", "#7#", "# #", "#o#", "# #", "# #", "#.#"},
                    {"000", "000", "000", "0-0", "000", "000", "000"},
                    {}},
        GravityCase{"ColumnOfThreeSecondPass",
                    kColumnOfThree,
                    2,
                    {"#o#", "# #", "#7#", "# #", "#o#", "# #", "#.#"},
                    {"000", "000", "0-0", "000", "0-0", "000", "000"},
                    {kFall}},
        GravityCase{"ColumnOfThreeThirdPass",
                    kColumnOfThree,
                    3,
                    {"# #", "#o#", "# #", "#7#", "# #", "#o#", "#.#"},
                    {"000", "0-0", "000", "0-0", "000", "0-0", "000"},
                    {kFall, kFall}},
        GravityCase{
            "SeveralLandingsOneSound", {"o.7", " . ", "..."}, 1, {" . ", "o.7", "..."}, {"000", "-0-", "000"}, {kFall}},
        // The falling flag kept from the landing sets off what it landed on;
        // the blast leaves the flag where it was.
        FallOnto("FallOntoCrawler", 'o', '%', '&', "explode.wav"),
        FallOnto("CrystalFallOntoCrawler", '7', '%', '&', "explode.wav"),
        FallOnto("FallOntoButterfly", 'o', '!', '7', "bflykill.wav"),
        FallOnto("FallOntoPlayer", '7', '*', '&', "explode.wav"),
        GravityCase{"ObjectsLyingOnEnemiesAndPlayerDoNothing",
                    {"o7o", "%!*", "..."},
                    2,
                    {"o7o", "%!*", "..."},
                    {"000", "000", "000"},
                    {}},
        // Right first; the rolled boulder is marked, so it does not fall in the same pass.
        GravityCase{"RollsRightBeforeLeft", {" o ", " o ", "..."}, 1, {"  o", " o ", "..."}, {"000", "000", "000"}, {}},
        GravityCase{"RolledObjectFallsNextPass",
                    {" o ", " o ", "..."},
                    2,
                    {"   ", " oo", "..."},
                    {"000", "00-", "000"},
                    {kFall}},
        GravityCase{
            "RollsLeftWhenRightIsBlocked", {" 7.", " o ", "..."}, 1, {"7 .", " o ", "..."}, {"000", "000", "000"}, {}},
        GravityCase{"NeedsTheCellBelowTheSideFreeToo",
                    {" o ", ".o.", "..."},
                    1,
                    {" o ", ".o.", "..."},
                    {"000", "000", "000"},
                    {}}),
    CaseName<GravityCase>);

TEST(Gravity, ObjectsRollOffSlipperyCodesOnly) {
  struct Case {
    std::string bases;
    const char* topRow;  // after one pass over a boulder lying on the base
  };
  for (const Case& c : {Case{"o7#w", "  o"}, Case{".xe%!*m=|<", " o "}}) {
    for (const char base : c.bases) {
      TestGame t;
      t.SetCave({" o ", std::string(" ") + base + " ", "..."});
      ApplyGravity(*t);
      EXPECT_EQ(t.Cave()[0], c.topRow) << base;
    }
  }
}

// No object rolls into the recorded player cell or the cell above it, even
// when the grid there no longer holds the player (after a death).
TEST(Gravity, RollTestsThePlayersRecordedCell) {
  struct Case {
    int playerY;
    const char* topRow;
  };
  for (const Case c : {Case{1, "o  "}, Case{2, "o  "}, Case{3, "  o"}}) {
    TestGame t;
    t.SetCave({" o ", " o ", "..."});
    t->world.playerX = 3;
    t->world.playerY = static_cast<std::int16_t>(c.playerY);
    ApplyGravity(*t);
    EXPECT_EQ(t.Cave()[0], c.topRow) << "player row " << c.playerY;
  }
}

TEST(Gravity, FallDrawsTheNewCellFirst) {
  TestGame t;
  t.SetCave({"7", " ", " "});
  ApplyGravity(*t);
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 2, TileKind::Crystal), Drawn(1, 1, TileKind::Empty)}));
  EXPECT_EQ(t->world.fallingGrid(1, 2), -1);
  EXPECT_EQ(t->world.fallingGrid(1, 1), 0);
}

TEST(Gravity, DebrisClearsOnlyAtTheLastExplosionFrame) {
  TestGame t;
  t.SetCave({"& ", ".&"});
  AnimEntry& anim = t->world.Anim(TileKind::Explosion);
  anim.frame = static_cast<std::int16_t>(anim.frameCount - 2);
  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), (Picture{"& ", ".&"}));
  anim.frame = static_cast<std::int16_t>(anim.frameCount - 1);
  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), (Picture{"  ", ". "}));
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 1, TileKind::Empty), Drawn(2, 2, TileKind::Empty)}));
}

// Debris cleared in this pass frees its cell at once: the boulder beside it,
// which could not roll into debris, rolls into the free cell in the same pass.
TEST(Gravity, ObjectRollsIntoDebrisClearedInTheSamePass) {
  TestGame t;
  t.SetCave({"&o.", " o.", "...", "..*"});
  AnimEntry& anim = t->world.Anim(TileKind::Explosion);
  anim.frame = static_cast<std::int16_t>(anim.frameCount - 1);
  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), (Picture{"o .", " o.", "...", "..*"}));
}

// Each debris cell reads the explosion's frame for itself: a blast in the
// middle of the pass restarts the animation, so debris after it stays.
TEST(Gravity, BlastInThePassKeepsTheDebrisScannedAfterIt) {
  TestGame t;
  t.SetCave({"&.o..", "..%..", "&...."});
  t->world.fallingGrid(3, 1) = -1;
  AnimEntry& anim = t->world.Anim(TileKind::Explosion);
  anim.frame = static_cast<std::int16_t>(anim.frameCount - 1);
  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), (Picture{" &&&.", ".&&&.", "&&&&."}));
  EXPECT_EQ(t.sound.requests, Sounds{"explode.wav"});
}

// The falling flag belongs to the cell: a boulder pushed into a cell whose
// last object was falling sets off the crawler under it as if it had fallen.
TEST(Gravity, PushedIntoACellStillMarkedFallingActsAsFalling) {
  struct Case {
    std::int16_t flag;
    Picture after;
    Sounds sounds;
  };
  const Case cases[] = {
      {-1, {"*&&&.", ".&&&.", ".&&&."}, {"shift.wav", "explode.wav"}},
      {0, {"* o .", "..%..", "....."}, {"shift.wav"}},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.SetCave({"*o  .", "..%..", "....."});
    t->world.fallingGrid(3, 1) = c.flag;
    MovePlayer(*t, 1, 0);
    MovePlayer(*t, -1, 0);
    ApplyGravity(*t);
    EXPECT_EQ(t.Cave(), c.after) << c.flag;
    EXPECT_EQ(t.sound.requests, c.sounds) << c.flag;
  }
}

struct MagicCase : NamedCase {
  Picture before;
  Picture after;
  Sounds sounds;
  bool activates;  // the pass wakes the dormant walls
};

class MagicWalls : public CaveCases<MagicCase> {};

TEST_P(MagicWalls, ChangeWhatFallsThroughThem) {
  const MagicCase& c = GetParam();
  game.clock.now = 4321.5;

  ApplyGravity(*game);

  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(game.sound.requests, c.sounds);
  EXPECT_EQ(game->world.magicWallStart, c.activates ? 4321.5 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, MagicWalls,
    ::testing::Values(
        MagicCase{"CrystalComesOutAsFallingBoulder",
                  {"7", " ", "M", " ", " ", "."},
                  {" ", " ", "M", "o", " ", "."},
                  {kMagic},
                  false},
        MagicCase{"BoulderComesOutAsCrystal", {"o", " ", "M", " ", "."}, {" ", " ", "M", "7", "."}, {kMagic}, false},
        MagicCase{"ObjectIsSwallowedWhenBelowIsTaken", {"7", " ", "M", "."}, {" ", " ", "M", "."}, {}, false},
        // A fall onto a dormant wall wakes every one and passes through at once.
        MagicCase{"FallAboveDormantWallActivatesAll",
                  {"o  ", "   ", "m m", "  m", "..."},
                  {"   ", "   ", "M M", "7 M", "..."},
                  {kMagic},
                  true},
        MagicCase{"ObjectLyingOnDormantWallDoesNotActivate", {"o", "m", " "}, {"o", "m", " "}, {}, false},
        MagicCase{"ObjectLyingOnActiveWallStays", {"o ", "M ", "  "}, {"o ", "M ", "  "}, {}, false},
        // The passage frees the cells to the left of the boulder on the brick at once.
        MagicCase{"NeighbourRollsIntoTheWayThroughTheWall",
                  {"oo", " w", "Mw", " w"},
                  {"o ", " w", "Mw", "7w"},
                  {kMagic},
                  false}),
    CaseName<MagicCase>);

TEST(MagicWalls, OutcomeFallsOnNextPass) {
  TestGame t;
  t.SetCave({"7", " ", "M", " ", " ", "."});
  RunPasses(t, 2, ApplyGravity);
  EXPECT_EQ(t.Cave(), (Picture{" ", " ", "M", " ", "o", "."}));
  EXPECT_EQ(t.sound.requests, (Sounds{kMagic, kFall}));
}

TEST(MagicWalls, ActivationIsDrawnBetweenTheFallAndThePassage) {
  TestGame t;
  t.SetCave({"o m", "   ", "m  ", "   "});
  ApplyGravity(*t);
  EXPECT_EQ(DrawnCells(t.canvas),
            (std::vector{Drawn(1, 2, TileKind::Boulder), Drawn(1, 1, TileKind::Empty),
                         Drawn(1, 3, TileKind::MagicWallActive), Drawn(3, 1, TileKind::MagicWallActive),
                         Drawn(1, 4, TileKind::Crystal), Drawn(1, 2, TileKind::Empty)}));
  EXPECT_EQ(t->world.fallingGrid(1, 4), -1);
  EXPECT_EQ(t->world.fallingGrid(1, 2), 0);
}

TEST(MagicWalls, ExpiredWallsTurnToBrickThatObjectsRollOff) {
  TestGame t;
  t.SetCave({"o ", "M ", "M ", ". "});
  ExpireMagicWalls(*t);
  EXPECT_EQ(t.Cave(), (Picture{"o ", "w ", "w ", ". "}));
  EXPECT_EQ(DrawnCells(t.canvas), (std::vector{Drawn(1, 2, TileKind::BrickWall), Drawn(1, 3, TileKind::BrickWall)}));
  ApplyGravity(*t);
  EXPECT_EQ(t.Cave(), (Picture{" o", "w ", "w ", ". "}));
}

}  // namespace
}  // namespace quarzel

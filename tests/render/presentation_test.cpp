#include <gtest/gtest.h>

#include "render/animation.h"
#include "render/status_line.h"
#include "render/viewport.h"
#include "test_support.h"

namespace quarzel {
namespace {

using testing::TestGame;

TEST(StatusLine, PrintsTheFourCountersWithTheirPadding) {
  struct Case {
    std::int16_t level;
    std::int16_t crystals;
    std::int32_t score;
    std::int32_t lives;
    const char* line;
  };
  const Case cases[] = {
      {3, 12, 345, 5, "Level: 3          0012    $00345         5 "},
      {12, 0, 7, 0, "Level: 12          0000    $00007         0 "},
      {1, 3, 123456, -1, "Level: 1          0003    $123456        -1 "},
      {-2, -5, -40, 5, "Level:-2          -0005    $-00040         5 "},
  };
  for (const Case& c : cases) {
    WorldState w;
    w.levelNumber = c.level;
    w.crystalsNeeded = c.crystals;
    w.score = c.score;
    w.lives = c.lives;
    EXPECT_EQ(BuildStatusLine(w), c.line);
  }
}

// A level of the given size with the player at (px, py) and the view at (left, top).
void PlaceView(TestGame& t, int width, int height, int px, int py, int left, int top) {
  WorldState& w = t->world;
  w.levelWidth = static_cast<std::int16_t>(width);
  w.levelHeight = static_cast<std::int16_t>(height);
  w.playerX = static_cast<std::int16_t>(px);
  w.playerY = static_cast<std::int16_t>(py);
  t->view = PlayfieldView{left, top, width * kCellSize, height * kCellSize};
}

TEST(Viewport, JumpsTwoCellsAndStopsAtTheEdges) {
  struct Case {
    const char* name;
    int width, height, px, py, left, top;
    int expectLeft, expectTop;
  };
  const Case cases[] = {
      {"22 wide never scrolls", 22, 17, 21, 2, 0, 0, 0, 0},
      {"17 high moves up by 7 only", 22, 17, 2, 14, 0, 0, 0, -7},
      {"row 14 at -7 stays", 22, 17, 2, 14, 0, -7, 0, -7},
      {"row 4 moves back down by 7", 22, 17, 2, 4, 0, -7, 0, 0},
      {"40 wide, column 20 moves left", 40, 17, 20, 2, 0, 0, -48, 0},
      {"column 21 after the jump stays", 40, 17, 21, 2, -48, 0, -48, 0},
      {"column 5 moves back to 0", 40, 17, 5, 2, -48, 0, 0, 0},
      {"never past the right edge", 40, 17, 40, 2, -400, 0, -432, 0},
      {"both axes in one call", 40, 40, 20, 20, 0, 0, -48, -48},
  };
  for (const Case& c : cases) {
    TestGame t;
    PlaceView(t, c.width, c.height, c.px, c.py, c.left, c.top);
    ScrollViewport(*t);
    EXPECT_EQ(t->view.left, c.expectLeft) << c.name;
    EXPECT_EQ(t->view.top, c.expectTop) << c.name;
  }
}

// With room for more cells the viewport grows to as many as the room holds
// and the level has, and the same jumps keep the same margins to its edges.
TEST(Viewport, RoomForMoreCellsScrollsByTheSameRules) {
  struct Case {
    const char* name;
    ViewportRoom room;
    int width, height, px, py, left, top;
    ViewportSize viewport;
    int expectLeft, expectTop;
  };
  const Case cases[] = {
      {"no room is the designed viewport", {}, 80, 50, 20, 2, 0, 0, {528, 401}, -48, 0},
      {"less room than designed", {10, 5}, 80, 50, 20, 14, 0, 0, {528, 401}, -48, -48},
      {"40 x 25 cells of an 80 x 50 level", {40, 25}, 80, 50, 20, 14, 0, 0, {964, 604}, 0, 0},
      {"near its right edge", {40, 25}, 80, 50, 38, 2, 0, 0, {964, 604}, -48, 0},
      {"near its bottom edge", {40, 25}, 80, 50, 2, 23, 0, 0, {964, 604}, 0, -48},
      {"never past the level's end", {40, 25}, 80, 50, 80, 50, -960, -576, {964, 604}, -956, -596},
      {"the whole of a smaller level, which never scrolls", {60, 40}, 40, 22, 39, 21, 0, 0, {960, 528}, 0, 0},
      {"grown past where the view stood", {30, 20}, 40, 22, 20, 2, -432, 0, {724, 484}, -236, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    PlaceView(t, c.width, c.height, c.px, c.py, c.left, c.top);
    t->viewportRoom = c.room;
    EXPECT_EQ(ViewportOf(*t), c.viewport);
    ScrollViewport(*t);
    EXPECT_EQ(t->view.left, c.expectLeft);
    EXPECT_EQ(t->view.top, c.expectTop);
  }
}

TEST(Viewport, FarStartCatchesUpPassByPass) {
  TestGame t;
  PlaceView(t, 100, 17, 60, 2, 0, 0);
  std::vector<int> lefts;
  for (int pass = 0; pass < 30 && (lefts.empty() || lefts.back() != t->view.left); ++pass) {
    lefts.push_back(t->view.left);
    ScrollViewport(*t);
  }
  EXPECT_EQ(t->view.left, -1008);  // right edge of the player at 1440 - 1008 = 432, at most 456
  EXPECT_EQ(lefts[1], -48);
  EXPECT_EQ(t.canvas.draws.size(), 0u);  // moving never redraws
}

TEST(Animation, VisibleRangeRoundsHalvesToEven) {
  struct Case {
    int left, top;
    VisibleRange range;
  };
  const Case cases[] = {
      {0, 0, {0, 22, 0, 17}}, {-48, -7, {2, 24, 0, 17}}, {-36, -36, {2, 24, 2, 19}},  // 1.5 cells rounds to 2
  };
  for (const Case& c : cases) {
    TestGame t;
    PlaceView(t, 60, 60, 1, 1, c.left, c.top);
    EXPECT_EQ(VisibleCells(*t), c.range) << c.left << "," << c.top;
  }
  TestGame t;
  PlaceView(t, 60, 60, 1, 1, -60, 0);  // 2.5 cells: x0 rounds to 2
  EXPECT_EQ(VisibleCells(*t).x0, 2);
  PlaceView(t, 60, 60, 1, 1, -84, 0);  // 3.5 cells: x0 rounds to 4
  EXPECT_EQ(VisibleCells(*t).x0, 4);
  // A larger viewport animates what it shows: 40 x 25 cells inside its frame.
  PlaceView(t, 60, 60, 1, 1, -48, 0);
  t->viewportRoom = {40, 25};
  EXPECT_EQ(VisibleCells(*t), (VisibleRange{2, 42, 0, 25}));
}

TEST(Animation, TenStepsGiveTheFramesOfEachCycle) {
  TestGame t;
  t.SetCave({"#########", "#*7x%!M&#", "#########"});
  for (int i = 0; i < 10; ++i) AdvanceAnimations(*t);
  const WorldState& w = t->world;
  EXPECT_EQ(w.Anim(TileKind::Crystal).frame, 1);
  EXPECT_EQ(w.Anim(TileKind::Amoeba).frame, 4);
  EXPECT_EQ(w.Anim(TileKind::Crawler).frame, 2);
  EXPECT_EQ(w.Anim(TileKind::Butterfly).frame, 2);
  EXPECT_EQ(w.Anim(TileKind::MagicWallActive).frame, 0);
  EXPECT_EQ(w.Anim(TileKind::Explosion).frame, 0);
  // Five animated cells per call; the player and the debris are never drawn.
  EXPECT_EQ(t.canvas.draws.size(), 50u);
  for (const testing::SpriteDraw& d : t.canvas.draws) {
    EXPECT_NE(d.strip, Code(TileKind::Explosion));
    EXPECT_LT(d.strip, kPlayerLeftStrip);
  }
}

TEST(Animation, NoLevelDrawsNothing) {
  TestGame t;
  AdvanceAnimations(*t);
  EXPECT_TRUE(t.canvas.draws.empty());
}

TEST(Animation, ExplosionsDrawOnExactlyThreeCalls) {
  TestGame t;
  t.SetCave({"#####", "#&&*#", "#####"});
  for (int i = 0; i < 6; ++i) AnimateExplosions(*t);
  EXPECT_EQ(t.canvas.draws.size(), 6u);
  EXPECT_EQ(t.canvas.refreshes, 3);
  EXPECT_EQ(t.canvas.draws.back().frame, 3);
  EXPECT_TRUE(t->world.ExplosionOver());
}

}  // namespace
}  // namespace quarzel

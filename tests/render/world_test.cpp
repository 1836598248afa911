#include <gtest/gtest.h>

#include "render/cell_drawing.h"
#include "test_support.h"

namespace quarzel {
namespace {

using testing::SpriteDraw;
using testing::TestGame;

TEST(WorldModel, MarkersAreNeitherCodesNorCaughtByTheGravityRestore) {
  for (TileKind marker :
       {TileKind::MovedArrowLeft, TileKind::MovedArrowRight, TileKind::MovedArrowUp, TileKind::MovedArrowDown}) {
    EXPECT_FALSE(IsDrawable(marker));
    EXPECT_LE(Code(marker), 900);
  }
  EXPECT_EQ(999 - Code(TileKind::MovedBoulder), Code(TileKind::Boulder));
  EXPECT_EQ(999 - Code(TileKind::MovedCrystal), Code(TileKind::Crystal));
}

TEST(CellDrawing, PlayerFrameAdvancesPerDrawAndFacingPicksTheStrip) {
  TestGame t;
  t.SetCave({"#####", "#*7 #", "#####"});
  t->world.Anim(TileKind::Crystal).frame = 5;
  RedrawAll(*t);
  RedrawAll(*t);
  t->world.playerFacing = Facing::Left;
  DrawCell(*t, 2, 2);
  t->world.playerFacing = Facing::Right;
  DrawCell(*t, 2, 2);

  std::vector<SpriteDraw> playerDraws;
  std::vector<SpriteDraw> crystalDraws;
  for (const SpriteDraw& d : t.canvas.draws) {
    if (d.x == 24 && d.y == 24) playerDraws.push_back(d);
    if (d.x == 48 && d.y == 24) crystalDraws.push_back(d);
  }
  const std::vector<SpriteDraw> expected = {{kPlayerRightStrip, 1, 24, 24},
                                            {kPlayerRightStrip, 2, 24, 24},
                                            {kPlayerLeftStrip, 3, 24, 24},
                                            {kPlayerRightStrip, 0, 24, 24}};
  EXPECT_EQ(playerDraws, expected);
  ASSERT_EQ(crystalDraws.size(), 2u);
  EXPECT_EQ(crystalDraws[0], (SpriteDraw{Code(TileKind::Crystal), 5, 48, 24}));
  EXPECT_EQ(t.canvas.refreshes, 2);
  EXPECT_EQ(t.canvas.draws.size(), 2u * 15u + 2u);
}

TEST(CellDrawing, EmptyLevelDrawsNothingButRefreshes) {
  TestGame t;
  RedrawAll(*t);
  EXPECT_TRUE(t.canvas.draws.empty());
  EXPECT_EQ(t.canvas.refreshes, 1);
}

}  // namespace
}  // namespace quarzel

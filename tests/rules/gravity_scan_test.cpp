#include "rules/gravity_scan.h"

#include <gtest/gtest.h>

#include <random>

namespace quarzel {
namespace {

// Cells drawn mostly from what decides a gravity step, so that every branch
// of the test meets every neighbourhood many times.
void FillForGravity(WorldState& world, unsigned seed) {
  const TileKind kinds[] = {TileKind::Empty,       TileKind::Empty,     TileKind::Boulder,   TileKind::Crystal,
                            TileKind::SteelWall,   TileKind::BrickWall, TileKind::Amoeba,    TileKind::Explosion,
                            TileKind::Dirt,        TileKind::Crawler,   TileKind::Butterfly, TileKind::Player,
                            TileKind::MovedBoulder};
  std::mt19937 dice(seed);
  for (int y = kGridLow; y <= kGridHigh; ++y) {
    for (int x = kGridLow; x <= kGridHigh; ++x) {
      world.grid(x, y) = kinds[dice() % std::size(kinds)];
      world.fallingGrid(x, y) = dice() % 4 == 0 ? kFalling : kResting;
    }
  }
}

TEST(GravityScan, TheRegisterTestAgreesWithThePlainOne) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    WorldState world;
    FillForGravity(world, seed);
    world.levelWidth = kMaxLevelSize;
    world.levelHeight = kMaxLevelSize;
    world.playerX = 17;
    world.playerY = static_cast<std::int16_t>(40 * seed);
    for (int y = 1; y <= kMaxLevelSize; ++y) {
      for (int x0 = 1; x0 <= kMaxLevelSize; x0 += cell_scan::kGroup) {
        const GroupMarks fast = GravityWork(world, x0, y);
        const GroupMarks plain = GravityWorkPortable(world, x0, y);
        ASSERT_EQ(fast.visit, plain.visit) << x0 << ", " << y;
        ASSERT_EQ(fast.counted, plain.counted) << x0 << ", " << y;
      }
    }
  }
}

struct IdleCase {
  const char* what;
  TileKind left, cell, right;             // row y
  TileKind belowLeft, below, belowRight;  // row y + 1
  std::int16_t falling;
  bool work;
  bool onlyDraws = false;                // an amoeba step that draws and does nothing else
  TileKind above = TileKind::SteelWall;  // row y - 1
};

TEST(GravityScan, PassesByOnlyObjectsWhoseStepDoesNothing) {
  using K = TileKind;
  const IdleCase cases[] = {
      {"a boulder on dirt", K::Dirt, K::Boulder, K::Dirt, K::Dirt, K::Dirt, K::Dirt, kResting, false},
      {"a boulder over nothing", K::Dirt, K::Boulder, K::Dirt, K::Dirt, K::Empty, K::Dirt, kResting, true},
      {"a falling crystal on dirt", K::Dirt, K::Crystal, K::Dirt, K::Dirt, K::Dirt, K::Dirt, kFalling, true},
      {"a boulder on a wall, free right", K::Dirt, K::Boulder, K::Empty, K::Dirt, K::BrickWall, K::Empty, kResting,
       true},
      {"a boulder on a boulder, free left", K::Empty, K::Boulder, K::Dirt, K::Empty, K::Boulder, K::Dirt, kResting,
       true},
      {"on a boulder, the left blocked below", K::Empty, K::Boulder, K::Dirt, K::Dirt, K::Boulder, K::Dirt, kResting,
       false},
      {"on dirt with free sides", K::Empty, K::Boulder, K::Empty, K::Empty, K::Dirt, K::Empty, kResting, false},
      {"amoeba by dirt", K::Dirt, K::Amoeba, K::Dirt, K::Dirt, K::Dirt, K::Dirt, kResting, true},
      {"amoeba walled in", K::BrickWall, K::Amoeba, K::Amoeba, K::Dirt, K::Boulder, K::Dirt, kResting, false, true},
      {"amoeba under space", K::Amoeba, K::Amoeba, K::Amoeba, K::Dirt, K::Amoeba, K::Dirt, kResting, true, false,
       K::Empty},
      {"amoeba over a crawler", K::Amoeba, K::Amoeba, K::Amoeba, K::Dirt, K::Crawler, K::Dirt, kResting, true},
      {"amoeba by a butterfly", K::Butterfly, K::Amoeba, K::SteelWall, K::Dirt, K::Amoeba, K::Dirt, kResting, true},
      {"debris", K::Dirt, K::Explosion, K::Dirt, K::Dirt, K::Dirt, K::Dirt, kResting, true},
      {"dirt", K::Empty, K::Dirt, K::Empty, K::Empty, K::Empty, K::Empty, kFalling, false},
  };
  for (const IdleCase& c : cases) {
    WorldState world;
    world.levelWidth = 40;
    world.levelHeight = 20;
    world.playerX = 30;
    world.playerY = 15;
    const int x = 5;
    const int y = 3;
    world.grid(x, y - 1) = c.above;
    world.grid(x - 1, y) = c.left;
    world.grid(x, y) = c.cell;
    world.grid(x + 1, y) = c.right;
    world.grid(x - 1, y + 1) = c.belowLeft;
    world.grid(x, y + 1) = c.below;
    world.grid(x + 1, y + 1) = c.belowRight;
    world.fallingGrid(x, y) = c.falling;
    const unsigned bit = 1u << (x - 1);
    for (const GroupMarks marks : {GravityWork(world, 1, y), GravityWorkPortable(world, 1, y)}) {
      EXPECT_EQ((marks.visit & bit) != 0, c.work) << c.what;
      EXPECT_EQ((marks.counted & bit) != 0, c.onlyDraws) << c.what;
    }
    // Beside the player every object is visited: only its step tests his cell.
    world.playerY = static_cast<std::int16_t>(y + 1);
    EXPECT_EQ((GravityWork(world, 1, y).visit & bit) != 0, c.work || IsObject(c.cell)) << c.what << ", by the player";
  }
}

}  // namespace
}  // namespace quarzel

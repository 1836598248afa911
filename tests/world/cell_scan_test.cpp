#include "world/cell_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quarzel {
namespace {

using Cell = std::pair<int, int>;

// Every value a cell can hold: the codes, the player and the pass markers.
const std::vector<TileKind> kEveryValue = [] {
  std::vector<TileKind> values;
  for (int code = 0; code < kTileKindCount; ++code) values.push_back(KindOf(code));
  for (TileKind k : {TileKind::Player, TileKind::MovedArrowDown, TileKind::MovedArrowUp, TileKind::MovedArrowRight,
                     TileKind::GrownWallV, TileKind::MovedCrawler, TileKind::MovedArrowLeft, TileKind::GrownWallH,
                     TileKind::MovedCrystal, TileKind::MovedBoulder, TileKind::MovedButterfly}) {
    values.push_back(k);
  }
  return values;
}();

void FillAtRandom(WorldState& world, unsigned seed) {
  std::mt19937 dice(seed);
  for (int y = kGridLow; y <= kGridHigh; ++y) {
    for (int x = kGridLow; x <= kGridHigh; ++x) world.grid(x, y) = kEveryValue[dice() % kEveryValue.size()];
  }
}

struct MaskCase {
  std::vector<TileKind> cells;  // eight, then eight empty cells
  unsigned enemies;             // the mask for Crawler, Butterfly
};

TEST(CellScan, SixteenCellsAtOnceMatchTheKindsTheyAreAskedFor) {
  using K = TileKind;
  const MaskCase cases[] = {
      {{K::Empty, K::Empty, K::Empty, K::Empty, K::Empty, K::Empty, K::Empty, K::Empty}, 0x00},
      {{K::Crawler, K::Butterfly, K::Crawler, K::Butterfly, K::Crawler, K::Butterfly, K::Crawler, K::Butterfly}, 0xFF},
      {{K::Crawler, K::Empty, K::Empty, K::Empty, K::Empty, K::Empty, K::Empty, K::Butterfly}, 0x81},
      // Markers of moved enemies, the player and neighbouring codes are not enemies.
      {{K::MovedCrawler, K::MovedButterfly, K::Player, K::Amoeba, K::Explosion, K::Butterfly, K::Dirt, K::Dirt}, 0x20},
  };
  for (const MaskCase& c : cases) {
    std::vector<TileKind> sixteen = c.cells;
    sixteen.resize(16, K::Empty);
    EXPECT_EQ((MatchSixteen<K::Crawler, K::Butterfly>(sixteen.data())), c.enemies);
    EXPECT_EQ((MatchSixteenPortable<K::Crawler, K::Butterfly>(sixteen.data())), c.enemies);
    // The same cells in the upper half.
    std::rotate(sixteen.begin(), sixteen.begin() + 8, sixteen.end());
    EXPECT_EQ((MatchSixteen<K::Crawler, K::Butterfly>(sixteen.data())), c.enemies << 8);
  }
}

TEST(CellScan, TheRegisterTestAgreesWithThePlainOneOnEveryValue) {
  WorldState world;
  FillAtRandom(world, 7);
  for (int y = 1; y <= kMaxLevelSize; ++y) {
    for (int x = 1; x + 15 <= kGridHigh; ++x) {
      const TileKind* cells = &world.grid(x, y);
      ASSERT_EQ(
          (MatchSixteen<TileKind::Explosion, TileKind::Amoeba, TileKind::Boulder, TileKind::Crystal>(cells)),
          (MatchSixteenPortable<TileKind::Explosion, TileKind::Amoeba, TileKind::Boulder, TileKind::Crystal>(cells)))
          << x << ", " << y;
      ASSERT_EQ((MatchSixteen<TileKind::Player>(cells)), (MatchSixteenPortable<TileKind::Player>(cells)))
          << x << ", " << y;
    }
  }
}

TEST(CellScan, ColumnsVisitTheCellsOfAPlainColumnLoopInItsOrder) {
  for (const auto& [width, height] : {std::pair{200, 200}, std::pair{22, 17}, std::pair{65, 129}, std::pair{9, 64}}) {
    WorldState world;
    FillAtRandom(world, static_cast<unsigned>(width * height));
    world.levelWidth = static_cast<std::int16_t>(width);
    world.levelHeight = static_cast<std::int16_t>(height);
    std::vector<Cell> plain;
    for (int x = 1; x <= width; ++x) {
      for (int y = 1; y <= height; ++y) {
        if (IsEnemy(world.grid(x, y))) plain.emplace_back(x, y);
      }
    }
    std::vector<Cell> scanned;
    ForEachInColumns<TileKind::Crawler, TileKind::Butterfly>(world, [&](int x, int y) { scanned.emplace_back(x, y); });
    EXPECT_EQ(scanned, plain) << width << " x " << height;
  }
}

// A visit that writes the row under scan: the scan sees what a plain loop
// over the row would see when it reached each cell.
struct RowWriteCase {
  const char* what;
  int writeAt;       // the cell the first visit writes
  TileKind written;  // what it writes there
  std::vector<int> visits;
};

TEST(CellScan, ARowScanSeesWhatEachVisitWroteFurtherOn) {
  // Row 1 of a 20-cell level holds boulders at 2, 6 and 12, and one outside the level at 21.
  const RowWriteCase cases[] = {
      {"nothing written", 2, TileKind::Boulder, {2, 6, 12}},
      {"a new one in the same eight", 4, TileKind::Boulder, {2, 4, 6, 12}},
      {"a new one in the next eight", 10, TileKind::Boulder, {2, 6, 10, 12}},
      {"a later one cleared", 6, TileKind::Empty, {2, 12}},
      {"an earlier cell written", 1, TileKind::Boulder, {2, 6, 12}},
      {"the last cell of the level", 20, TileKind::Boulder, {2, 6, 12, 20}},
  };
  for (const RowWriteCase& c : cases) {
    WorldState world;
    world.levelWidth = 20;
    world.levelHeight = 1;
    for (int x : {2, 6, 12, 21}) world.grid(x, 1) = TileKind::Boulder;
    std::vector<int> visits;
    const auto boulders = [&](int x0) {
      return GroupMarks{MatchSixteen<TileKind::Boulder>(cell_scan::GroupAt(world, x0, 1)), 0};
    };
    ForEachInRowWhere(
        world, 1, boulders,
        [&](int x, int y) {
          EXPECT_EQ(y, 1);
          const bool first = visits.empty();
          if (first) world.grid(c.writeAt, 1) = c.written;
          visits.push_back(x);
          return first ? MarksAhead::MayBeStale : MarksAhead::Hold;
        },
        [](int) { ADD_FAILURE() << "nothing was marked counted"; });
    EXPECT_EQ(visits, c.visits) << c.what;
  }
}

struct CountedCase {
  const char* what;
  int writeAt;       // the cell the first visit writes
  TileKind written;  // what it writes there
  std::vector<std::string> events;
};

TEST(CellScan, ARowScanCountsWhatItPassesByBetweenVisits) {
  // Row 1 of a 40-cell level: boulders visited at 2 and 20, dirt counted at
  // 3, 4, 18 and 35, and at 41, outside the level.
  const CountedCase cases[] = {
      {"nothing written", 2, TileKind::Boulder, {"visit 2", "passed 3", "visit 20", "passed 1"}},
      {"counted dirt turned boulder",
       4,
       TileKind::Boulder,
       {"visit 2", "passed 1", "visit 4", "passed 1", "visit 20", "passed 1"}},
      {"counted dirt cleared further on", 18, TileKind::Empty, {"visit 2", "passed 2", "visit 20", "passed 1"}},
  };
  for (const CountedCase& c : cases) {
    WorldState world;
    world.levelWidth = 40;
    world.levelHeight = 1;
    for (int x : {2, 20}) world.grid(x, 1) = TileKind::Boulder;
    for (int x : {3, 4, 18, 35, 41}) world.grid(x, 1) = TileKind::Dirt;
    std::vector<std::string> events;
    const auto marks = [&](int x0) {
      const TileKind* group = cell_scan::GroupAt(world, x0, 1);
      return GroupMarks{MatchSixteen<TileKind::Boulder>(group), MatchSixteen<TileKind::Dirt>(group)};
    };
    ForEachInRowWhere(
        world, 1, marks,
        [&](int x, int) {
          const bool first = events.empty();
          if (first) world.grid(c.writeAt, 1) = c.written;
          events.push_back("visit " + std::to_string(x));
          return first ? MarksAhead::MayBeStale : MarksAhead::Hold;
        },
        [&](int passed) { events.push_back("passed " + std::to_string(passed)); });
    EXPECT_EQ(events, c.events) << c.what;
  }
}

}  // namespace
}  // namespace quarzel

/*
 * Sorts sixteen neighbouring cells of a row into those the gravity pass must visit and amoeba
 * cells whose step only draws a random number, reading the world without changing it.
 * GravityWorkPortable tests cell by cell; GravityWork uses SSE2 byte compares, or calls the plain
 * version where SSE2 is absent. Both must mark the same cells, so a rule changed in one has to
 * change in the other.
 */
#include "rules/gravity_scan.h"

namespace quarzel {

GroupMarks GravityWorkPortable(const WorldState& world, int x0, int y) {
  const bool nearPlayer = gravity_scan::NearPlayer(world, y);
  GroupMarks marks;
  for (int i = 0; i < cell_scan::kGroup; ++i) {
    const int x = x0 + i;
    const TileKind* cell = cell_scan::GroupAt(world, x, y);
    const TileKind* above = cell_scan::GroupAt(world, x, y - 1);
    const TileKind* below = cell_scan::GroupAt(world, x, y + 1);
    // Reached by offset from column 1, which relies on a row's flags lying side by side in memory.
    const std::int16_t falling = *(&world.fallingGrid(1, y) + (x - 1));
    bool work = cell[0] == TileKind::Explosion;
    if (cell[0] == TileKind::Amoeba) {
      work = gravity_scan::AmoebaActs(cell, above, below);
      // Not visited, yet counted, so that the pass can skip the number this cell would have drawn
      // and later draws stay the same.
      if (!work) marks.counted |= 1u << i;
    }
    if (IsObject(cell[0])) {
      const bool canRoll = IsSlippery(below[0]) &&
                           (gravity_scan::CanRoll(cell[1], below[1]) || gravity_scan::CanRoll(cell[-1], below[-1]));
      // A falling flag is reason enough: even over solid ground the step has to clear it or set
      // off what lies below.
      work = nearPlayer || falling != kResting || below[0] == TileKind::Empty || canRoll;
    }
    if (work) marks.visit |= 1u << i;
  }
  return marks;
}

#if defined(__SSE2__)

namespace {

// The register test compares codes: it must see the kinds as the tile table
// does.
constexpr bool TableAgrees() {
  for (int code = 0; code < kTileKindCount; ++code) {
    const TileKind kind = KindOf(code);
    const bool object = kind == TileKind::Boulder || kind == TileKind::Crystal;
    const bool wall = kind == TileKind::SteelWall || kind == TileKind::BrickWall;
    const bool actedOn = code <= 1 || kind == TileKind::Crawler || kind == TileKind::Butterfly;
    if (IsObject(kind) != object || IsSlippery(kind) != (object || wall) || AmoebaStepActsOn(kind) != actedOn) {
      return false;
    }
  }
  return !IsObject(TileKind::Player) && !IsSlippery(TileKind::Player) && !AmoebaStepActsOn(TileKind::Player);
}
static_assert(TableAgrees());
// Codes up to 126 fit the signed byte that Is casts them to, so no two kinds become equal there.
static_assert(kTileKindCount <= 127);

using cell_scan::PackedSixteen;

// The kinds compared below are those of the tile table's codes.
__m128i Is(__m128i bytes, TileKind kind) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(Code(kind))));
}

__m128i Either(__m128i a, __m128i b) {
  return _mm_or_si128(a, b);
}

__m128i Both(__m128i a, __m128i b) {
  return _mm_and_si128(a, b);
}

unsigned Bits(__m128i bytes) {
  return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}

// With the lowest bit set, Boulder and Crystal (6 and 7) become one code,
// the two walls (2 and 3) another, empty space and dirt (0 and 1) a third,
// and no other code becomes any of them.
__m128i Odd(__m128i bytes) {
  static_assert((Code(TileKind::Boulder) | 1) == Code(TileKind::Crystal));
  static_assert((Code(TileKind::SteelWall) | 1) == Code(TileKind::BrickWall));
  static_assert((Code(TileKind::Empty) | 1) == Code(TileKind::Dirt));
  return _mm_or_si128(bytes, _mm_set1_epi8(1));
}

// Cells an amoeba step acts on: empty space, dirt, crawlers and butterflies.
__m128i AmoebaActsOn(__m128i bytes) {
  return Either(Is(Odd(bytes), TileKind::Dirt), Either(Is(bytes, TileKind::Crawler), Is(bytes, TileKind::Butterfly)));
}

}  // namespace

GroupMarks GravityWork(const WorldState& world, int x0, int y) {
  const TileKind* cell = cell_scan::GroupAt(world, x0, y);
  const __m128i here = PackedSixteen(cell);
  const unsigned objects = Bits(Is(Odd(here), TileKind::Crystal));
  const unsigned amoeba = Bits(Is(here, TileKind::Amoeba));
  const unsigned debris = Bits(Is(here, TileKind::Explosion));
  const TileKind* below = cell_scan::GroupAt(world, x0, y + 1);
  // Near the player these marks stand for all objects; elsewhere the test below takes out those
  // that stay put.
  GroupMarks marks{objects | debris, 0};
  if (objects != 0 && !gravity_scan::NearPlayer(world, y)) {
    const __m128i under = PackedSixteen(below);
    const __m128i slippery = Either(Is(Odd(under), TileKind::Crystal), Is(Odd(under), TileKind::BrickWall));
    // Loading from one cell further on puts the right-hand neighbour of cell i in byte i. Together
    // with the left-hand loads, columns x0 - 1 to x0 + 16 are read.
    const __m128i rollRight =
        Both(Is(PackedSixteen(cell + 1), TileKind::Empty), Is(PackedSixteen(below + 1), TileKind::Empty));
    const __m128i rollLeft =
        Both(Is(PackedSixteen(cell - 1), TileKind::Empty), Is(PackedSixteen(below - 1), TileKind::Empty));
    static_assert(kResting == 0);
    const __m128i resting = _mm_cmpeq_epi8(PackedSixteen(&world.fallingGrid(1, y) + (x0 - 1)), _mm_setzero_si128());
    // The andnot inverts its first operand: an object stays when it is resting and neither has
    // empty space under it nor can roll.
    const __m128i stays =
        _mm_andnot_si128(Either(Is(under, TileKind::Empty), Both(slippery, Either(rollRight, rollLeft))), resting);
    // The stay bits also cover cells that hold no object, hence the mask: objects 0110, stays 1011
    // and debris 1000 give visits 1100.
    marks.visit = debris | (objects & ~Bits(stays));
  }
  if (amoeba != 0) {
    const TileKind* above = cell_scan::GroupAt(world, x0, y - 1);
    const unsigned acts =
        Bits(Either(Either(AmoebaActsOn(PackedSixteen(cell + 1)), AmoebaActsOn(PackedSixteen(cell - 1))),
                    Either(AmoebaActsOn(PackedSixteen(below)), AmoebaActsOn(PackedSixteen(above)))));
    // Amoeba 0111 with acts 1001 adds visit 0001 and counts 0110, so no cell is in both.
    marks.visit |= amoeba & acts;
    marks.counted = amoeba & ~acts;
  }
  return marks;
}

#else

GroupMarks GravityWork(const WorldState& world, int x0, int y) {
  return GravityWorkPortable(world, x0, y);
}

#endif

}  // namespace quarzel

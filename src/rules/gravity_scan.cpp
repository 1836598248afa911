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
    const std::int16_t falling = *(&world.fallingGrid(1, y) + (x - 1));
    bool work = cell[0] == TileKind::Explosion;
    if (cell[0] == TileKind::Amoeba) {
      work = gravity_scan::AmoebaActs(cell, above, below);
      if (!work) marks.counted |= 1u << i;
    }
    if (IsObject(cell[0])) {
      const bool canRoll = IsSlippery(below[0]) &&
                           (gravity_scan::CanRoll(cell[1], below[1]) || gravity_scan::CanRoll(cell[-1], below[-1]));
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

__m128i Load(const void* at) {
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

__m128i Is(__m128i cells, TileKind kind) {
  return _mm_cmpeq_epi16(cells, _mm_set1_epi16(Code(kind)));
}

__m128i Either(__m128i a, __m128i b) {
  return _mm_or_si128(a, b);
}

// Eight cells of a row as bytes, one bit each.
unsigned Bits(__m128i cells) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(cells, _mm_setzero_si128())));
}

// Cells an amoeba step acts on: empty space and dirt (codes 0 and 1, one
// code with the lowest bit set), crawlers and butterflies.
__m128i AmoebaActsOn(__m128i cells) {
  static_assert((Code(TileKind::Empty) | 1) == Code(TileKind::Dirt));
  return Either(Is(_mm_or_si128(cells, _mm_set1_epi16(1)), TileKind::Dirt),
                Either(Is(cells, TileKind::Crawler), Is(cells, TileKind::Butterfly)));
}

// Eight cells from `cell` (row y), `above` (row y - 1), `below` (row y + 1)
// and `falling`. Only compilers that define __SSE2__ read this, and all of
// them know the attribute: two calls per group of a pass are worth inlining.
[[gnu::always_inline]] inline GroupMarks EightAtOnce(const TileKind* cell, const TileKind* above, const TileKind* below,
                                                     const std::int16_t* falling, bool nearPlayer) {
  // Boulder and Crystal are 6 and 7, the two walls 2 and 3: with the lowest
  // bit set, each pair is one code, and no other code becomes either.
  static_assert((Code(TileKind::Boulder) | 1) == Code(TileKind::Crystal));
  static_assert((Code(TileKind::SteelWall) | 1) == Code(TileKind::BrickWall));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i here = Load(cell);
  const __m128i objects = Is(_mm_or_si128(here, one), TileKind::Crystal);
  const __m128i amoeba = Is(here, TileKind::Amoeba);
  const __m128i debris = Is(here, TileKind::Explosion);
  __m128i work = Either(debris, objects);
  GroupMarks marks;
  // Most groups hold no object, or only amoeba and dirt.
  if (!nearPlayer && _mm_movemask_epi8(objects) != 0) {
    const __m128i under = Load(below);
    const __m128i underOdd = _mm_or_si128(under, one);
    const __m128i slippery = Either(Is(underOdd, TileKind::Crystal), Is(underOdd, TileKind::BrickWall));
    const __m128i rollRight = _mm_and_si128(Is(Load(cell + 1), TileKind::Empty), Is(Load(below + 1), TileKind::Empty));
    const __m128i rollLeft = _mm_and_si128(Is(Load(cell - 1), TileKind::Empty), Is(Load(below - 1), TileKind::Empty));
    const __m128i resting = _mm_cmpeq_epi16(Load(falling), _mm_set1_epi16(kResting));
    const __m128i stays = _mm_andnot_si128(
        Either(Is(under, TileKind::Empty), _mm_and_si128(slippery, Either(rollRight, rollLeft))), resting);
    work = Either(debris, _mm_andnot_si128(stays, objects));
  }
  if (_mm_movemask_epi8(amoeba) != 0) {
    const __m128i acts = Either(Either(AmoebaActsOn(Load(cell + 1)), AmoebaActsOn(Load(cell - 1))),
                                Either(AmoebaActsOn(Load(below)), AmoebaActsOn(Load(above))));
    work = Either(work, _mm_and_si128(amoeba, acts));
    marks.counted = Bits(_mm_andnot_si128(acts, amoeba));
  }
  marks.visit = Bits(work);
  return marks;
}

// Bit i set when cell i of the sixteen takes steps at all: an object, amoeba
// or debris. Most groups hold none. The codes are packed into bytes, which
// keeps every code below 127 as it is.
unsigned Steppers(const TileKind* cells) {
  static_assert(Code(TileKind::Explosion) < 127);
  const __m128i bytes = _mm_packs_epi16(Load(cells), Load(cells + 8));
  const auto is = [](__m128i b, TileKind kind) {
    return _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(Code(kind))));
  };
  const __m128i objects = is(_mm_or_si128(bytes, _mm_set1_epi8(1)), TileKind::Crystal);
  return static_cast<unsigned>(
      _mm_movemask_epi8(Either(objects, Either(is(bytes, TileKind::Amoeba), is(bytes, TileKind::Explosion)))));
}

}  // namespace

GroupMarks GravityWork(const WorldState& world, int x0, int y) {
  const TileKind* cell = cell_scan::GroupAt(world, x0, y);
  const unsigned steppers = Steppers(cell);
  if (steppers == 0) return {};
  const bool nearPlayer = gravity_scan::NearPlayer(world, y);
  const TileKind* above = cell_scan::GroupAt(world, x0, y - 1);
  const TileKind* below = cell_scan::GroupAt(world, x0, y + 1);
  const std::int16_t* falling = &world.fallingGrid(1, y) + (x0 - 1);
  GroupMarks marks;
  if ((steppers & 0xFFu) != 0) marks = EightAtOnce(cell, above, below, falling, nearPlayer);
  if ((steppers >> 8) != 0) {
    const GroupMarks high = EightAtOnce(cell + 8, above + 8, below + 8, falling + 8, nearPlayer);
    marks.visit |= high.visit << 8;
    marks.counted |= high.counted << 8;
  }
  return marks;
}

#else

GroupMarks GravityWork(const WorldState& world, int x0, int y) {
  return GravityWorkPortable(world, x0, y);
}

#endif

}  // namespace quarzel

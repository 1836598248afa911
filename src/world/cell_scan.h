#pragma once

// Candidate scans: the rule tasks look for a few kinds among 40 000 cells, so
// they test eight neighbouring cells of a row at once and visit only those
// that match. Every visit still reads its cell afresh before it acts, as the
// plain nested loops did.

#include <array>
#include <bit>
#include <cstdint>

#include "world/world_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarzel {

// Bit i is set when cells[i] is one of Kinds, for i in 0..7; plain code.
template <TileKind... Kinds>
unsigned MatchEightPortable(const TileKind* cells) {
  unsigned mask = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (((cells[i] == Kinds) || ...)) mask |= 1u << i;
  }
  return mask;
}

// The same, eight cells in one register where the processor has SSE2.
template <TileKind... Kinds>
unsigned MatchEight(const TileKind* cells) {
#if defined(__SSE2__)
  static_assert(sizeof(TileKind) == 2);
  const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
  __m128i hits = _mm_setzero_si128();
  ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(row, _mm_set1_epi16(Code(Kinds))))), ...);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(hits, _mm_setzero_si128())));
#else
  return MatchEightPortable<Kinds...>(cells);
#endif
}

// Bit i is set when cells[i] is one of Kinds, for i in 0..15.
template <TileKind... Kinds>
unsigned MatchSixteen(const TileKind* cells) {
  return MatchEight<Kinds...>(cells) | (MatchEight<Kinds...>(cells + 8) << 8);
}

namespace cell_scan {

inline constexpr int kGroup = 16;  // cells tested at once

// The number of bits set among the low 16 of `bits`. std::popcount is a
// library call on processors without a counting instruction, which is all
// a build for any x86-64 may assume, and the row scan counts once a visit.
constexpr int CountOfSixteen(unsigned bits) {
  bits = (bits & 0x5555u) + ((bits >> 1) & 0x5555u);
  bits = (bits & 0x3333u) + ((bits >> 2) & 0x3333u);
  bits = (bits & 0x0F0Fu) + ((bits >> 4) & 0x0F0Fu);
  return static_cast<int>((bits & 0x00FFu) + ((bits >> 8) & 0x00FFu));
}
static_assert(CountOfSixteen(0) == 0 && CountOfSixteen(0xFFFFu) == 16 && CountOfSixteen(0x8421u) == 4);

// The bits of the group of cells from x0 on that lie inside a level `width`
// wide.
inline unsigned InsideBits(int x0, int width) {
  const int inside = width - x0 + 1;
  return inside >= kGroup ? 0xFFFFu : (1u << inside) - 1u;
}

// The cells of row y from x0 on. A group that starts near the right end of
// the widest level reads on into the margin of the next row, which every
// level row has (see kGridHigh); those bits lie outside the level.
inline const TileKind* GroupAt(const WorldState& world, int x0, int y) {
  return &world.grid(1, y) + (x0 - 1);
}

}  // namespace cell_scan

// What a row scan's test says of a group of cells, one bit per cell.
struct GroupMarks {
  unsigned visit = 0;    // a visit to the cell may act
  unsigned counted = 0;  // a visit would only do what `passedBy` stands in for
};

// Visits (x, y) for every cell of row y, left to right, that `test` marks
// when the scan reaches it: test(x0) marks each cell of the group from x0 on
// for a visit unless a visit to it, in the world as it stands, is sure to do
// nothing, or to do only what passedBy(n) does for n such cells at once. Those
// it marks counted, and passedBy hears how many the scan went by since it last
// spoke, before each visit and at the end of the row. `visit` may write any
// cell, and returns true when what it wrote may change the test's marks of
// the cells after it in the row (always, when in doubt): what is left of the
// group under test is then tested again. Later groups are tested when the
// scan reaches them. So the visits that act, and what is counted between
// them, are those of a plain loop over the row.
template <typename Test, typename Visit, typename PassedBy>
void ForEachInRowWhere(const WorldState& world, int y, Test test, Visit visit, PassedBy passedBy) {
  int passed = 0;  // counted cells not yet told
  for (int x0 = 1; x0 <= world.levelWidth; x0 += cell_scan::kGroup) {
    GroupMarks marks = test(x0);
    unsigned ahead = cell_scan::InsideBits(x0, world.levelWidth);  // the cells not yet reached
    for (unsigned toVisit = marks.visit & ahead; toVisit != 0; toVisit = marks.visit & ahead) {
      const int bit = std::countr_zero(toVisit);
      const unsigned before = marks.counted & ahead & ((1u << bit) - 1u);
      if (before != 0 || passed != 0) {
        passedBy(passed + cell_scan::CountOfSixteen(before));
        passed = 0;
      }
      ahead &= ~((2u << bit) - 1u);
      if (visit(x0 + bit, y)) marks = test(x0);
    }
    if (const unsigned rest = marks.counted & ahead; rest != 0) passed += cell_scan::CountOfSixteen(rest);
  }
  if (passed != 0) passedBy(passed);
}

// The cells of one level holding any of a few kinds, one bit per row in each
// column, for the tasks that visit cells column by column. It lives on the
// stack of the task that builds it: 6.4 KB, no allocation.
class ColumnBitmap {
 public:
  template <TileKind... Kinds>
  static ColumnBitmap Of(const WorldState& world) {
    ColumnBitmap map;
    map.width_ = world.levelWidth;
    for (int y = 1; y <= world.levelHeight; ++y) {
      const auto word = static_cast<std::size_t>(y / 64);
      const std::uint64_t rowBit = std::uint64_t{1} << (y % 64);
      for (int x0 = 1; x0 <= world.levelWidth; x0 += cell_scan::kGroup) {
        unsigned mask =
            MatchSixteen<Kinds...>(cell_scan::GroupAt(world, x0, y)) & cell_scan::InsideBits(x0, world.levelWidth);
        for (; mask != 0; mask &= mask - 1) {
          map.columns_[static_cast<std::size_t>(x0 + std::countr_zero(mask))][word] |= rowBit;
        }
      }
    }
    return map;
  }

  // Visits every marked cell, columns left to right, each top to bottom: the
  // order of a plain loop with the columns outer.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t x = 1; x <= static_cast<std::size_t>(width_); ++x) {
      for (std::size_t word = 0; word < kWords; ++word) {
        for (std::uint64_t bits = columns_[x][word]; bits != 0; bits &= bits - 1) {
          visit(static_cast<int>(x), static_cast<int>(word * 64) + std::countr_zero(bits));
        }
      }
    }
  }

 private:
  static constexpr std::size_t kWords = (kMaxLevelSize + 64) / 64;  // rows 0..200
  int width_ = 0;
  std::array<std::array<std::uint64_t, kWords>, kMaxLevelSize + 1> columns_{};
};

// Visits, column by column, every cell that holds one of Kinds before the
// first visit. Only for tasks under which no cell becomes one of Kinds: a
// cell that stops being one is still visited, and the visit reads it again.
template <TileKind... Kinds, typename Visit>
void ForEachInColumns(const WorldState& world, Visit visit) {
  ColumnBitmap::Of<Kinds...>(world).ForEach(visit);
}

}  // namespace quarzel

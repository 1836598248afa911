#pragma once

// Candidate scans: the rule tasks look for a few kinds among 40 000 cells, so
// they test sixteen neighbouring cells of a row at once and visit only those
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

// Bit i is set when cells[i] is one of Kinds, for i in 0..15; plain code.
template <TileKind... Kinds>
unsigned MatchSixteenPortable(const TileKind* cells) {
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) {
    if (((cells[i] == Kinds) || ...)) mask |= 1u << i;
  }
  return mask;
}

#if defined(__SSE2__)
namespace cell_scan {

// Sixteen neighbouring 16-bit values as bytes in one register. Every code of
// the tile table, and any value from -128 to 127, keeps its value; any other
// becomes a byte, -128 or 127, that equals none of the table's codes.
inline __m128i PackedSixteen(const void* at) {
  const auto* words = static_cast<const __m128i*>(at);
  return _mm_packs_epi16(_mm_loadu_si128(words), _mm_loadu_si128(words + 1));
}

}  // namespace cell_scan
#endif

// The same, the sixteen cells packed into one register where the processor
// has SSE2; for the kinds of the tile table, which packing keeps apart.
template <TileKind... Kinds>
unsigned MatchSixteen(const TileKind* cells) {
  static_assert(((Code(Kinds) >= 0 && Code(Kinds) < 127) && ...), "packed, only codes below 127 stay apart");
#if defined(__SSE2__)
  static_assert(sizeof(TileKind) == 2);
  const __m128i bytes = cell_scan::PackedSixteen(cells);
  __m128i hits = _mm_setzero_si128();
  ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(Code(Kinds)))))), ...);
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
#else
  return MatchSixteenPortable<Kinds...>(cells);
#endif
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

// What a visit of a row scan tells the scan of the marks it holds for the
// cells after the one visited.
enum class MarksAhead {
  Hold,        // nothing the visit wrote changes them
  MayBeStale,  // what it wrote may change them: test again
};

// Visits (x, y) for every cell of row y, left to right, that `test` marks
// when the scan reaches it: test(x0) marks each cell of the group from x0 on
// for a visit unless a visit to it, in the world as it stands, is sure to do
// nothing, or to do only what passedBy(n) does for n such cells at once. Those
// it marks counted, and passedBy hears how many the scan went by since it last
// spoke, before each visit and at the end of the row. `visit` may write any
// cell, and returns MarksAhead::MayBeStale when what it wrote may change the
// test's marks of the cells after it in the row (always, when in doubt): what
// is left of the group under test is then tested again. Later groups are
// tested when the scan reaches them. So the visits that act, and what is
// counted between them, are those of a plain loop over the row.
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
      if (visit(x0 + bit, y) == MarksAhead::MayBeStale) marks = test(x0);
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

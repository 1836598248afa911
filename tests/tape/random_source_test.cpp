#include <gtest/gtest.h>

#include <random>

#include "core/ports.h"
#include "tape/tape_random.h"

namespace quarzel {
namespace {

TEST(RandomSource, WordsBecomeNumbersInTheUnitInterval) {
  struct Case {
    std::uint32_t word;
    double unit;
  };
  const Case cases[] = {{0u, 0.0}, {0x80000000u, 0.5}, {0x40000000u, 0.25}, {0xFFFFFFFFu, 1.0 - 0x1p-32}};
  for (const Case& c : cases) EXPECT_EQ(UnitFromWord(c.word), c.unit) << c.word;
}

// The amoeba draws once per cell and pass: each number of the game's random
// source must cost one generator word.
TEST(RandomSource, EachNumberTakesOneGeneratorWord) {
  for (const std::uint32_t seed : {1u, 5489u, 0xDEADBEEFu}) {
    tape::TapeRandom random;
    random.Seed(seed);
    std::mt19937 words(seed);
    for (int i = 0; i < 1000; ++i) {
      const double unit = random.NextUnit();
      ASSERT_EQ(unit, UnitFromWord(static_cast<std::uint32_t>(words()))) << "seed " << seed << ", number " << i;
      ASSERT_GE(unit, 0.0);
      ASSERT_LT(unit, 1.0);
    }
  }
}

}  // namespace
}  // namespace quarzel

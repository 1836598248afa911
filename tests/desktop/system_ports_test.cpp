/*
 * Pins down how a 32-bit generator word becomes a number from 0 up to, but not including, 1, and
 * that SeededRandom uses one word per number.
 */
#include "desktop/system_ports.h"

#include <gtest/gtest.h>

#include <random>

namespace quarzel::desktop {
namespace {

TEST(SystemRandom, WordsBecomeNumbersInTheUnitInterval) {
  struct Case {
    std::uint32_t word;
    double unit;
  };
  // The word is divided by 2^32, so even the largest stays below 1.
  const Case cases[] = {{0u, 0.0}, {0x80000000u, 0.5}, {0x40000000u, 0.25}, {0xFFFFFFFFu, 1.0 - 0x1p-32}};
  for (const Case& c : cases) EXPECT_EQ(UnitFromWord(c.word), c.unit) << c.word;
}

// The amoeba draws once per cell and pass: each number must cost one word.
TEST(SystemRandom, EachNumberTakesOneGeneratorWord) {
  for (const std::uint32_t seed : {1u, 5489u, 0xDEADBEEFu}) {
    SeededRandom random(seed);
    // A bare generator with the same seed runs in step; an extra word taken by NextUnit would part
    // the two.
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
}  // namespace quarzel::desktop

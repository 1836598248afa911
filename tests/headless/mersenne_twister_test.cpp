#include "headless/mersenne_twister.h"

#include <gtest/gtest.h>

#include <random>

namespace quarzel::headless {
namespace {

// The runner's --seed promises the standard engine's numbers: every word of
// several blocks, for seeds that reach every bit of the seeding.
TEST(MersenneTwister, GivesTheWordsOfTheStandardEngine) {
  for (const std::uint32_t seed : {0u, 1u, 42u, 5489u, 0x80000000u, 0xFFFFFFFFu}) {
    MersenneTwister ours(seed);
    std::mt19937 standard(seed);
    for (int i = 0; i < 5 * 624 + 7; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", word " << i;
  }
}

// Passing over words lands where drawing them would, within a block, up to
// its end, across one and across several.
TEST(MersenneTwister, DiscardLandsWhereDrawingWould) {
  for (const std::uint32_t skip : {0u, 1u, 300u, 623u, 624u, 625u, 2000u}) {
    MersenneTwister ours(7);
    std::mt19937 standard(7);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(ours(), standard());
    ours.Discard(skip);
    standard.discard(skip);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << "skip " << skip << ", word " << i;
  }
}

}  // namespace
}  // namespace quarzel::headless

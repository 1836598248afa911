#include "sim/mersenne_twister.h"

#include <gtest/gtest.h>

#include <random>

namespace quarzel::sim {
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

}  // namespace
}  // namespace quarzel::sim

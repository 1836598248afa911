#include "headless/mersenne_twister.h"

namespace quarzel::headless {
namespace {

std::uint32_t Twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
  const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
}

std::uint32_t Temper(std::uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  return y ^ (y >> 18);
}

}  // namespace

MersenneTwister::MersenneTwister(std::uint32_t seed) {
  state_[0] = seed;
  for (std::uint32_t i = 1; i < kWords; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
}

void MersenneTwister::Refill() {
  std::uint32_t* s = state_.data();
  // Three loops instead of one with wrapping indices: the first reads only
  // words not yet renewed, the second words 227 places back, already renewed,
  // and the last word wraps to the first.
  for (std::uint32_t i = 0; i < kWords - kShift; ++i) s[i] = Twist(s[i], s[i + 1], s[i + kShift]);
  for (std::uint32_t i = kWords - kShift; i < kWords - 1; ++i) s[i] = Twist(s[i], s[i + 1], s[i + kShift - kWords]);
  s[kWords - 1] = Twist(s[kWords - 1], s[0], s[kShift - 1]);
  for (std::uint32_t i = 0; i < kWords; ++i) words_[i] = Temper(s[i]);
  next_ = 0;
}

}  // namespace quarzel::headless

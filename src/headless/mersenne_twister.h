#pragma once

#include <array>
#include <cstdint>

namespace quarzel::headless {

// The words of std::mt19937 for the same seed, made a block of 624 at a time
// in loops the compiler turns into vector code: the amoeba draws one word per
// cell and pass, and the standard engine made a quarter of the runner's time
// on a busy level.
class MersenneTwister {
 public:
  explicit MersenneTwister(std::uint32_t seed);

  std::uint32_t operator()() {
    if (next_ == kWords) Refill();
    return words_[next_++];
  }

  // Passes over the next `count` words.
  void Discard(std::uint32_t count) {
    while (count > kWords - next_) {
      count -= kWords - next_;
      Refill();
    }
    next_ += count;
  }

 private:
  static constexpr std::uint32_t kWords = 624;
  static constexpr std::uint32_t kShift = 397;

  void Refill();

  std::array<std::uint32_t, kWords> state_{};
  std::array<std::uint32_t, kWords> words_{};  // the tempered state, handed out in order
  std::uint32_t next_ = kWords;
};

}  // namespace quarzel::headless

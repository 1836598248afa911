#pragma once

#include <cstdint>
#include <random>

#include "core/ports.h"

namespace quarzel::tape {

// The random source of a recorded game: a tape keeps only its seed, and
// the draws follow from it the same on every machine, each the next value
// of std::mt19937 divided by 2^32.
class TapeRandom : public Random {
 public:
  void Seed(std::uint32_t seed) {
    engine_.seed(seed);
    draws_ = 0;
  }
  double NextUnit() override {
    ++draws_;
    return UnitFromWord(static_cast<std::uint32_t>(engine_()));
  }
  void Skip(int count) override { Pass(static_cast<std::uint64_t>(count)); }
  void Pass(std::uint64_t count) {
    engine_.discard(count);
    draws_ += count;
  }
  // The numbers drawn or passed over since the seed.
  std::uint64_t Draws() const { return draws_; }

 private:
  std::mt19937 engine_;
  std::uint64_t draws_ = 0;
};

}  // namespace quarzel::tape

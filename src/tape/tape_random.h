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
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  double NextUnit() override { return UnitFromWord(static_cast<std::uint32_t>(engine_())); }
  void Skip(int count) override { engine_.discard(static_cast<unsigned long long>(count)); }

 private:
  std::mt19937 engine_;
};

}  // namespace quarzel::tape

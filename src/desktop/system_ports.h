#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "core/ports.h"

namespace quarzel::desktop {

// Seconds on the monotonic clock, so nothing stops at midnight.
class SteadyClock : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// Seeded anew at each start; each number costs one generator word.
class SeededRandom : public Random {
 public:
  SeededRandom() : SeededRandom(std::random_device{}()) {}
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  double NextUnit() override { return UnitFromWord(static_cast<std::uint32_t>(engine_())); }

 private:
  std::mt19937 engine_;
};

}  // namespace quarzel::desktop

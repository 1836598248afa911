#pragma once

#include <chrono>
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

class SeededRandom : public Random {
 public:
  SeededRandom() : engine_(std::random_device{}()) {}
  double NextUnit() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace quarzel::desktop

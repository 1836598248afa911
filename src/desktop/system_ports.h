#pragma once

#include <chrono>

#include "core/ports.h"

namespace quarzel::desktop {

// Seconds on the monotonic clock, so nothing stops at midnight.
class SteadyClock : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace quarzel::desktop

#pragma once

// The clock of a game without a window, the runner's and a search's alike:
// the same pass reads the same time in both, so that a plan a search finds
// plays the same in the runner.

#include <cstdint>

#include "core/ports.h"

namespace quarzel {

// Reads 1000 + pass / 1000 seconds during pass `pass`, computed, not summed.
class VirtualClock : public Clock {
 public:
  // The reading at pass 0: far from 0, where a stamp of 0 would make
  // every task due at once.
  static constexpr double kStart = 1000.0;
  double Now() override { return Reading(pass); }
  static double Reading(std::int64_t pass) { return kStart + static_cast<double>(pass) / 1000.0; }
  std::int64_t pass = 0;
};

}  // namespace quarzel

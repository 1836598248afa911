#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quarzel {

inline constexpr int kHiscoreEntries = 5;

struct HiscoreEntry {
  std::string name;  // UTF-8
  std::int32_t score = 0;
};

// The five best results of a pack, best first as the file stores them.
struct HiscoreTable {
  std::array<HiscoreEntry, kHiscoreEntries> entries;
};

}  // namespace quarzel

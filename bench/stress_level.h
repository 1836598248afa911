#pragma once

#include <filesystem>
#include <string>

namespace quarzel::bench {

// The stress level fills the largest cave the game allows.
inline constexpr int kStressWidth = 200;
inline constexpr int kStressHeight = 200;

// A pack of one 200 x 200 level that keeps every rule busy everywhere:
// rockfalls onto enemies, enemies circling pillars, amoeba in dirt, growing
// walls and arrows in open rooms, magic walls under falling objects, closed
// exits. The same text every time, so benchmarks and scripts agree.
std::string StressPackText();

// Writes StressPackText() to `file`; false when it cannot be written.
bool WriteStressPack(const std::filesystem::path& file);

}  // namespace quarzel::bench

// Synthesises the game's sounds into the "sound" folder of the assets.
//
//   quarzel-gen-sounds ASSETS_DIR          write ASSETS_DIR/sound/*.wav
//   quarzel-gen-sounds --check ASSETS_DIR  compare them with what is there, and check
//                                          that the set is balanced in loudness and pitch
//                                          and that the blast and the crystal keep their
//                                          own limits
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "recipes.h"
#include "wav.h"

namespace {

namespace fs = std::filesystem;

// Loudness may differ from the set's median by this much, and no sound may put
// more than this share of its energy where small speakers play nothing.
constexpr double kLoudnessTolerance = 3.0;   // dB
constexpr double kSmallSpeakerCutoff = 100;  // Hz
constexpr double kMaxShareBelowCutoff = 0.5;

// What some sounds must be besides: the blast has body, a boom and not a
// hiss, and the crystal ends before the pickup after next (a step takes
// 0.1 s, and a sound cuts the one playing), so a run of them is heard whole.
constexpr double kBodyCutoff = 250;  // Hz
struct OwnLimits {
  std::string_view file;
  double minShareBelowBody;
  double maxShareBelowBody;
  double maxSeconds;
};
constexpr OwnLimits kOwnLimits[] = {
    {"explode.wav", 0.25, 0.75, std::numeric_limits<double>::infinity()},
    {"crystal.wav", 0.0, 1.0, 0.2},
};

std::vector<std::int16_t> Pcm(const quarzel::sfx::Recipe& recipe) {
  return quarzel::sfx::Master(recipe.make());
}

std::vector<std::uint8_t> Render(const quarzel::sfx::Recipe& recipe) {
  return quarzel::sfx::EncodeWav(Pcm(recipe));
}

// The set must sound balanced: every sound near the median loudness, and
// each audible on laptop speakers.
int CheckBalance() {
  const auto& recipes = quarzel::sfx::AllRecipes();
  std::vector<double> levels;
  for (const auto& recipe : recipes) levels.push_back(quarzel::sfx::RmsDecibels(Pcm(recipe)));
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  int faults = 0;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const auto name = std::string(recipes[i].file);
    if (std::abs(levels[i] - median) > kLoudnessTolerance) {
      std::fprintf(stderr, "%s is %.1f dB RMS, more than %.0f dB from the median %.1f dB\n", name.c_str(), levels[i],
                   kLoudnessTolerance, median);
      ++faults;
    }
    const double low = quarzel::sfx::ShareBelow(Pcm(recipes[i]), kSmallSpeakerCutoff);
    if (low > kMaxShareBelowCutoff) {
      std::fprintf(stderr, "%s puts %.0f %% of its energy below %.0f Hz\n", name.c_str(), 100 * low,
                   kSmallSpeakerCutoff);
      ++faults;
    }
  }
  return faults;
}

int CheckOwnLimits() {
  int faults = 0;
  for (const auto& recipe : quarzel::sfx::AllRecipes()) {
    for (const OwnLimits& limits : kOwnLimits) {
      if (limits.file != recipe.file) continue;
      const auto pcm = Pcm(recipe);
      const auto name = std::string(recipe.file);
      const double body = quarzel::sfx::ShareBelow(pcm, kBodyCutoff);
      if (body < limits.minShareBelowBody || body > limits.maxShareBelowBody) {
        std::fprintf(stderr, "%s puts %.0f %% of its energy below %.0f Hz, not %.0f to %.0f %%\n", name.c_str(),
                     100 * body, kBodyCutoff, 100 * limits.minShareBelowBody, 100 * limits.maxShareBelowBody);
        ++faults;
      }
      const double seconds = static_cast<double>(pcm.size()) / quarzel::sfx::kSampleRate;
      if (seconds > limits.maxSeconds) {
        std::fprintf(stderr, "%s lasts %.2f s, longer than %.2f s\n", name.c_str(), seconds, limits.maxSeconds);
        ++faults;
      }
    }
  }
  return faults;
}

int Write(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  for (const auto& recipe : quarzel::sfx::AllRecipes()) {
    const auto bytes = Render(recipe);
    std::ofstream file(folder / recipe.file, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", (folder / recipe.file).c_str());
      return 1;
    }
  }
  return 0;
}

int Check(const fs::path& folder) {
  int stale = 0;
  for (const auto& recipe : quarzel::sfx::AllRecipes()) {
    std::ifstream file(folder / recipe.file, std::ios::binary);
    const std::vector<std::uint8_t> present{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (present != Render(recipe)) {
      std::fprintf(stderr, "%s differs from what the generator makes\n", (folder / recipe.file).c_str());
      ++stale;
    }
  }
  return stale + CheckBalance() + CheckOwnLimits() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check") return Check(fs::path(argv[2]) / "sound");
  if (argc == 2 && argv[1][0] != '-') return Write(fs::path(argv[1]) / "sound");
  std::fprintf(stderr, "usage: quarzel-gen-sounds [--check] ASSETS_DIR\n");
  return 2;
}

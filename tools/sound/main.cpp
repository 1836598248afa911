// Synthesises the game's sounds into the "sound" folder of the assets.
//
//   quarzel-gen-sounds ASSETS_DIR          write ASSETS_DIR/sound/*.wav
//   quarzel-gen-sounds --check ASSETS_DIR  compare them with what is there
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "recipes.h"
#include "wav.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Render(const quarzel::sfx::Recipe& recipe) {
  return quarzel::sfx::EncodeWav(quarzel::sfx::Master(recipe.make()));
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
  return stale == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check") return Check(fs::path(argv[2]) / "sound");
  if (argc == 2 && argv[1][0] != '-') return Write(fs::path(argv[1]) / "sound");
  std::fprintf(stderr, "usage: quarzel-gen-sounds [--check] ASSETS_DIR\n");
  return 2;
}

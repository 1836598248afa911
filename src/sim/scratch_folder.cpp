#include "sim/scratch_folder.h"

#include <random>
#include <string>
#include <system_error>

namespace quarzel::sim {

ScratchFolder::ScratchFolder() {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 names(seed());
  // create_directory makes a folder only where there was none, so a name
  // taken by anyone else is passed over.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = temp / ("quarzel-sim-" + std::to_string(names()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::filesystem::filesystem_error("no free name for a scratch folder", temp,
                                          std::make_error_code(std::errc::file_exists));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quarzel::sim

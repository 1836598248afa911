/*
 * Makes a randomly named folder and ties its removal to one owning object. Make hands that object
 * out by move, and the path, empty or not, tells the destructor whether there is a folder to
 * remove.
 */
#include "sim/scratch_folder.h"

#include <random>
#include <string>
#include <system_error>

#include "world/text_codec.h"

namespace quarzel::sim {

Result<ScratchFolder> ScratchFolder::Make() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return Failure{"no temporary folder: " + error.message()};
  std::random_device seed;
  std::mt19937_64 names(seed());
  // create_directory makes a folder only where there was none, so a name
  // taken by anyone else is passed over.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = temp / ("quarzel-sim-" + std::to_string(names()));
    // False without an error means the name exists, so the next one is tried; a real error ends
    // the search.
    if (std::filesystem::create_directory(candidate, error)) return ScratchFolder(std::move(candidate));
    if (error) return Failure{PathToUtf8(temp) + ": " + error.message()};
  }
  return Failure{"no free name in " + PathToUtf8(temp)};
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
  // A moved-from path need not be empty, and the old object's destructor would then remove the new
  // owner's folder.
  other.path_.clear();
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quarzel::sim

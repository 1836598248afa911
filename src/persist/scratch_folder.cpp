#include "persist/scratch_folder.h"

#include <unistd.h>

#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "world/text_codec.h"

namespace quarzel {
namespace {

// Every scratch folder is named "quarzel-<pid>-<number>": whoever finds one
// left behind can tell which process made it.
constexpr std::string_view kPrefix = "quarzel-";

std::filesystem::path FolderOr(const std::filesystem::path& parent, std::error_code& error) {
  return parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
}

}  // namespace

Result<ScratchFolder> ScratchFolder::Make(const std::filesystem::path& parent) {
  std::error_code error;
  const std::filesystem::path in = FolderOr(parent, error);
  if (error) return Failure{"no temporary folder: " + error.message()};
  std::random_device seed;
  std::mt19937_64 names(seed());
  const std::string prefix = std::string(kPrefix) + std::to_string(::getpid()) + "-";
  // create_directory makes a folder only where there was none, so a name
  // taken by anyone else is passed over.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = in / (prefix + std::to_string(names()));
    if (std::filesystem::create_directory(candidate, error)) return ScratchFolder(std::move(candidate));
    if (error) return Failure{PathToUtf8(in) + ": " + error.message()};
  }
  return Failure{"no free name in " + PathToUtf8(in)};
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quarzel

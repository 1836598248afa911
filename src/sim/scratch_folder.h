#pragma once

#include <filesystem>

#include "world/result.h"

namespace quarzel::sim {

// A new, empty folder in the system's temporary folder, removed with all it
// holds when this object goes.
class ScratchFolder {
 public:
  // Makes the folder, or says why none could be made.
  static Result<ScratchFolder> Make();

  ScratchFolder(ScratchFolder&& other) noexcept;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;  // empty once moved from
};

}  // namespace quarzel::sim

#pragma once

#include <filesystem>

namespace quarzel::sim {

// A new, empty folder in the system's temporary folder, removed with all it
// holds when this object goes.
class ScratchFolder {
 public:
  // Throws std::filesystem::filesystem_error when none can be made.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quarzel::sim

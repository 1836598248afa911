#pragma once

#include <filesystem>

#include "world/result.h"

namespace quarzel {

// A new, empty folder for files nobody keeps, removed with all it holds when
// this object goes: the runner's hiscore tables when it is told no folder,
// and the files the tests, benchmarks and fuzzers write.
class ScratchFolder {
 public:
  // Makes the folder in `parent`, by default the system's temporary folder,
  // or says why none could be made.
  static Result<ScratchFolder> Make(const std::filesystem::path& parent = {});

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

}  // namespace quarzel

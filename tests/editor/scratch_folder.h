#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quarzel::editor {

// A folder of the temporary folder for one test, named after this process
// too, so that two test runs at the same time never share one.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace quarzel::editor

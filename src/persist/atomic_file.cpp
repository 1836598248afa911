#include "persist/atomic_file.h"

#include <fstream>
#include <random>
#include <system_error>

namespace quarzel {
namespace {

std::filesystem::path TemporarySibling(const std::filesystem::path& file) {
  static std::mt19937 names{std::random_device{}()};
  std::filesystem::path temp = file;
  temp += ".tmp" + std::to_string(names());
  return temp;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error) {
  const std::filesystem::path temp = TemporarySibling(file);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + temp.string();
      return false;
    }
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
      error = "cannot write " + temp.string();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temp, file, renameError);
  if (renameError) {
    error = renameError.message();
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

bool IsFolderWritable(const std::filesystem::path& folder) {
  const std::filesystem::path probe = TemporarySibling(folder / ".quarzel-write-probe");
  std::ofstream out(probe, std::ios::binary);
  if (!out) return false;
  out.close();
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return true;
}

}  // namespace quarzel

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

Result<> WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  const std::filesystem::path temp = TemporarySibling(file);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Failure{"cannot create " + temp.string()};
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return Failure{"cannot write " + temp.string()};
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temp, file, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Failure{renameError.message()};
  }
  return Done();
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

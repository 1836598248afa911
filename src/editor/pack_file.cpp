#include "editor/pack_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "persist/atomic_file.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel::editor {

std::filesystem::path ResolvePackArgument(const std::filesystem::path& argument,
                                          const std::filesystem::path& dataFolder) {
  std::error_code error;
  if (argument.is_absolute() || std::filesystem::exists(argument, error)) return argument;
  const std::filesystem::path inData = dataFolder / argument;
  return std::filesystem::exists(inData, error) ? inData : argument;
}

std::optional<PackDocument> OpenPack(const std::filesystem::path& file, std::string& error) {
  if (IsSpecialFile(file)) {
    error = "это не файл набора уровней";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::error_code sizeError;
  if (std::filesystem::file_size(file, sizeError) > kMaxPackBytes && !sizeError) {
    error = "файл слишком велик для набора уровней";
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return ParsePack(bytes);
}

bool SavePack(const PackDocument& pack, const std::filesystem::path& file, std::string& error) {
  return WriteFileAtomically(file, SerializePack(pack), error);
}

bool ConvertPack(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  const std::optional<PackDocument> pack = OpenPack(in, error);
  if (!pack) {
    error = PathToUtf8(in) + ": " + error;
    return false;
  }
  if (!SavePack(*pack, out, error)) {
    error = PathToUtf8(out) + ": " + error;
    return false;
  }
  return true;
}

}  // namespace quarzel::editor

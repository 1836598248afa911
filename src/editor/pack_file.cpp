#include "editor/pack_file.h"

#include <cstring>
#include <iterator>
#include <string>

#include "persist/atomic_file.h"
#include "world/messages.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::editor {

std::filesystem::path ResolvePackArgument(const std::filesystem::path& argument,
                                          const std::filesystem::path& dataFolder) {
  std::error_code error;
  if (argument.is_absolute() || std::filesystem::exists(argument, error)) return argument;
  const std::filesystem::path inData = dataFolder / argument;
  return std::filesystem::exists(inData, error) ? inData : argument;
}

Result<PackDocument> OpenPack(const std::filesystem::path& file) {
  RegularFileInput in(file);
  if (in.Failure() == OpenFailure::NotRegular) return Failure{std::string(RussianText(MessageId::NotAPackFile))};
  if (!in.IsOpen()) return Failure{in.Reason()};
  if (in.Identity().size > static_cast<long long>(kMaxPackBytes))
    return Failure{"файл слишком велик для набора уровней"};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.ReadError() != 0) return Failure{std::strerror(in.ReadError())};
  return ParsePack(bytes);
}

Result<> SavePack(const PackDocument& pack, const std::filesystem::path& file) {
  return WriteFileAtomically(file, SerializePack(pack));
}

Result<> ConvertPack(const std::filesystem::path& in, const std::filesystem::path& out) {
  const Result<PackDocument> pack = OpenPack(in);
  if (!pack) return Failure{PathToUtf8(in) + ": " + pack.error()};
  if (Result<> saved = SavePack(*pack, out); !saved) return Failure{PathToUtf8(out) + ": " + saved.error()};
  return Done();
}

}  // namespace quarzel::editor

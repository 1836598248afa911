#include "editor/pack_file.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "persist/atomic_file.h"
#include "world/line_reader.h"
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

namespace {

struct PackBytes {
  std::string bytes;
  FileIdentity identity;
};

Result<PackBytes> ReadPackBytes(const std::filesystem::path& file) {
  RegularFileInput in(file);
  if (in.Failure() == OpenFailure::NotRegular) return Failure{std::string(RussianText(MessageId::NotAPackFile))};
  if (!in.IsOpen()) return Failure{in.Reason()};
  if (in.Identity().size > static_cast<long long>(kMaxPackBytes))
    return Failure{"файл слишком велик для набора уровней"};
  // Its lines cannot be kept byte for byte: the game reads no level from it.
  if (BeginsAsUtf16(in)) return Failure{std::string(RussianText(MessageId::Utf16Pack))};
  PackBytes read{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, in.Identity()};
  if (in.ReadError() != 0) return Failure{std::strerror(in.ReadError())};
  return read;
}

PackVersion VersionOf(const FileIdentity& identity, std::string_view bytes) {
  return {identity, std::hash<std::string_view>{}(bytes)};
}

}  // namespace

Result<PackDocument> OpenPack(const std::filesystem::path& file, PackVersion* version) {
  const Result<PackBytes> read = ReadPackBytes(file);
  if (!read) return Failure{read.error()};
  if (version != nullptr) *version = VersionOf(read->identity, read->bytes);
  return ParsePack(read->bytes);
}

Result<> SavePack(const PackDocument& pack, const std::filesystem::path& file, PackVersion* version) {
  const std::string bytes = SerializePack(pack);
  if (Result<> readsBack = CheckReadsBack(pack, bytes); !readsBack) return readsBack;
  // A pipe, a device or a folder at the name stays what it is, as the game
  // leaves its own files.
  std::error_code error;
  const std::filesystem::file_status there = std::filesystem::status(file, error);
  if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there))
    return Failure{std::string(RussianText(MessageId::NotAPackFile))};
  if (Result<> written = WriteFileAtomically(file, bytes); !written) return written;
  if (version != nullptr) *version = VersionOf(RegularFileInput(file).Identity(), bytes);
  return Done();
}

bool ChangedSince(const std::filesystem::path& file, const PackVersion& version) {
  RegularFileInput in(file);
  // A file gone holds nothing to lose; one that cannot be read tells nothing.
  if (!in.IsOpen()) return in.Failure() == OpenFailure::NotRegular;
  if (in.Identity() == version.identity) return false;
  const Result<PackBytes> read = ReadPackBytes(file);
  return !read || VersionOf(version.identity, read->bytes).contentHash != version.contentHash;
}

std::filesystem::path RecoveryFile(const std::filesystem::path& pack) {
  return pack.parent_path() / (pack.filename().string() + ".quarzel-recovered");
}

Result<> WriteRecovery(const PackDocument& document, const std::filesystem::path& pack) {
  std::error_code ignored;
  if (!pack.parent_path().empty()) std::filesystem::create_directories(pack.parent_path(), ignored);
  return WriteFileAtomically(RecoveryFile(pack), SerializePack(document));
}

std::optional<PackDocument> ReadRecovery(const std::filesystem::path& pack) {
  Result<PackDocument> recovered = OpenPack(RecoveryFile(pack));
  if (!recovered) return std::nullopt;
  return std::move(*recovered);
}

void RemoveRecovery(const std::filesystem::path& pack) {
  std::error_code ignored;
  std::filesystem::remove(RecoveryFile(pack), ignored);
}

Result<> ConvertPack(const std::filesystem::path& in, const std::filesystem::path& out) {
  const Result<PackDocument> pack = OpenPack(in);
  if (!pack) return Failure{PathToUtf8(in) + ": " + pack.error()};
  if (Result<> saved = SavePack(*pack, out); !saved) return Failure{PathToUtf8(out) + ": " + saved.error()};
  return Done();
}

}  // namespace quarzel::editor

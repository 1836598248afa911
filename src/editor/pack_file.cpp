#include "editor/pack_file.h"

#include <functional>
#include <iterator>
#include <string>

#include "persist/atomic_file.h"
#include "world/messages.h"
#include "world/pack_loader.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel::editor {

std::filesystem::path ResolvePackArgument(const std::filesystem::path& argument,
                                          const std::filesystem::path& dataFolder) {
  std::error_code error;
  // When neither place has the file, the argument comes back unchanged, so a later error names
  // what was typed.
  if (argument.is_absolute() || std::filesystem::exists(argument, error)) return argument;
  const std::filesystem::path inData = dataFolder / argument;
  return std::filesystem::exists(inData, error) ? inData : argument;
}

namespace {

struct PackBytes {
  std::string bytes;
  FileIdentity identity;
};

PackResult<PackBytes> ReadPackBytes(const std::filesystem::path& file) {
  RegularFileInput in(file);
  if (in.IsOpen() && in.Identity().size > static_cast<long long>(kMaxPackBytes))
    return MessageFailure{MessageId::PackTooLarge};
  // A pack in UTF-16 is refused too: its lines cannot be kept byte for byte,
  // and the game reads no level from it.
  if (const Result<std::monostate, PackFailure> readable = ReadablePack(in); !readable)
    return MessageFailure{AsMessage(readable.error())};
  PackBytes read{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, in.Identity()};
  if (in.ReadError() != 0) return MessageFailure{AsMessage(ReadFailure(in.ReadError()).reason)};
  return read;
}

PackVersion VersionOf(const FileIdentity& identity, std::string_view bytes) {
  return {identity, std::hash<std::string_view>{}(bytes)};
}

}  // namespace

PackResult<PackDocument> OpenPack(const std::filesystem::path& file, PackVersion* version) {
  const PackResult<PackBytes> read = ReadPackBytes(file);
  if (!read) return read.failure();
  if (version != nullptr) *version = VersionOf(read->identity, read->bytes);
  return ParsePack(read->bytes);
}

PackResult<> SavePack(const PackDocument& pack, const std::filesystem::path& file, PackVersion* version) {
  const std::string bytes = SerializePack(pack);
  if (PackResult<> readsBack = CheckReadsBack(pack, bytes); !readsBack) return readsBack;
  // A pipe, a device or a folder at the name stays what it is, as the game
  // leaves its own files.
  std::error_code error;
  const std::filesystem::file_status there = std::filesystem::status(file, error);
  if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there))
    return MessageFailure{MessageId::NotAPackFile};
  if (const auto written = WriteFileAtomically(file, bytes); !written)
    return MessageFailure{WriteFailureReason(written.failure().error)};
  if (version != nullptr) *version = VersionOf(RegularFileInput(file).Identity(), bytes);
  return std::monostate{};
}

bool ChangedSince(const std::filesystem::path& file, const PackVersion& version) {
  RegularFileInput in(file);
  // A file gone holds nothing to lose; one that cannot be read tells nothing.
  if (!in.IsOpen()) return in.Failure() == OpenFailure::NotRegular;
  if (in.Identity() == version.identity) return false;
  const PackResult<PackBytes> read = ReadPackBytes(file);
  return !read || VersionOf(version.identity, read->bytes).contentHash != version.contentHash;
}

std::filesystem::path RecoveryFile(const std::filesystem::path& pack) {
  return pack.parent_path() / (pack.filename().string() + ".quarzel-recovered");
}

Result<std::monostate, WriteFailure> WriteRecovery(const PackDocument& document, const std::filesystem::path& pack) {
  std::error_code ignored;
  if (!pack.parent_path().empty()) std::filesystem::create_directories(pack.parent_path(), ignored);
  return WriteFileAtomically(RecoveryFile(pack), SerializePack(document));
}

std::optional<PackDocument> ReadRecovery(const std::filesystem::path& pack) {
  PackResult<PackDocument> recovered = OpenPack(RecoveryFile(pack));
  if (!recovered) return std::nullopt;
  return std::move(*recovered);
}

void RemoveRecovery(const std::filesystem::path& pack) {
  std::error_code ignored;
  std::filesystem::remove(RecoveryFile(pack), ignored);
}

Result<> ConvertPack(const std::filesystem::path& in, const std::filesystem::path& out) {
  const PackResult<PackDocument> pack = OpenPack(in);
  if (!pack) return Failure{PathToUtf8(in) + ": " + InRussian(pack.error())};
  if (const PackResult<> saved = SavePack(*pack, out); !saved)
    return Failure{PathToUtf8(out) + ": " + InRussian(saved.error())};
  return Done();
}

}  // namespace quarzel::editor

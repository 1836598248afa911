#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "editor/pack_document.h"
#include "persist/atomic_file.h"
#include "world/regular_file.h"
#include "world/result.h"

namespace quarzel::editor {

// The largest pack the editor opens: far more than 200 levels of 200 x 200.
inline constexpr std::uintmax_t kMaxPackBytes = 64u << 20;

// The file a pack argument names: a relative path from the current folder,
// else, as the game reads it, from the game's data folder.
std::filesystem::path ResolvePackArgument(const std::filesystem::path& argument,
                                          const std::filesystem::path& dataFolder);

// The version of a pack file the editor last read or wrote, to tell when
// another program has changed the file since.
struct PackVersion {
  FileIdentity identity;
  std::size_t contentHash = 0;
};

// Reads and parses a pack file, or says why it cannot be read (missing, a
// folder or device, too large, or UTF-16, whose lines the editor cannot
// keep); `version` gets the version read.
PackResult<PackDocument> OpenPack(const std::filesystem::path& file, PackVersion* version = nullptr);

// Writes the pack through a temporary file renamed over `file`, so a failed
// save leaves the old file whole; `version` gets the version written.
// Refuses, saying why, a pack the game would read back otherwise than the
// editor shows it, and a name that holds no ordinary file (a pipe, a device,
// a folder, or a link to one), and says why a write failed.
PackResult<> SavePack(const PackDocument& pack, const std::filesystem::path& file, PackVersion* version = nullptr);

// True when `file` no longer holds `version`'s bytes: another program wrote
// it or put something else at its name. A file that is gone holds nothing to
// lose and has not changed.
bool ChangedSince(const std::filesystem::path& file, const PackVersion& version);

// The copy of a pack's unsaved edits that a close signal leaves beside it,
// "PACK.quarzel-recovered", offered when the pack is next opened.
std::filesystem::path RecoveryFile(const std::filesystem::path& pack);
// Writes the pack as it stands, whether or not the game would read it
// alike, to the recovery file of `pack`, atomically.
Result<std::monostate, WriteFailure> WriteRecovery(const PackDocument& document, const std::filesystem::path& pack);
// The recovered edits of `pack`, when a recovery file is there and opens.
std::optional<PackDocument> ReadRecovery(const std::filesystem::path& pack);
void RemoveRecovery(const std::filesystem::path& pack);

// Opens `in` and saves it to `out` as the editor would; the reason, in
// Russian, names the file.
Result<> ConvertPack(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace quarzel::editor

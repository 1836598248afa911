#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "world/messages.h"
#include "world/result.h"

namespace quarzel {

class RegularFileInput;

// Why a write failed: words naming the file and the system's error, for a
// log, and the error itself, which says why in the player's words
// (WriteFailureReason).
struct WriteFailure {
  std::string reason;
  std::error_code error;
};

// Why a file or folder cannot be written, as the player is told.
MessageId WriteFailureReason(const std::error_code& error);

// Writes the whole content to a temporary file beside `file` and renames it
// over `file`, so a failed write (full disk, read-only folder, a file-size
// limit) leaves the old file whole. The new file keeps the old one's mode and,
// where allowed, its owner and group; a link is written through to its
// target, and a link to nothing is refused rather than its target created.
// The file and its folder reach the disk before the call returns. When
// `rest` is given, what it still holds follows the content. On failure
// gives the reason.
Result<std::monostate, WriteFailure> WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                                         RegularFileInput* rest = nullptr);

// Creates `file` empty by the same temporary file and rename, unless
// something (a link included) already stands at its name. True when a file
// stands there afterwards.
bool CreateFileIfMissing(const std::filesystem::path& file);

// Every temporary file of ours beside `file` whose writer is gone: a process
// killed in the middle of a write leaves one.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// True when a new file can be created in `folder`. Asks the system, so no
// file is made to find out.
bool IsFolderWritable(const std::filesystem::path& folder);

}  // namespace quarzel

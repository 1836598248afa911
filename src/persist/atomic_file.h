#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quarzel {

// Writes the whole content to a temporary file beside `file` and renames it
// over `file`, so a failed write (full disk, read-only folder) leaves the old
// file whole. On failure returns false and sets `error` to the reason.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

// True when a new file can be created in `folder`.
bool IsFolderWritable(const std::filesystem::path& folder);

}  // namespace quarzel

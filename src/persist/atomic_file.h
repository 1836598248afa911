#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "world/result.h"

namespace quarzel {

// Writes the whole content to a temporary file beside `file` and renames it
// over `file`, so a failed write (full disk, read-only folder) leaves the old
// file whole. On failure gives the reason.
Result<> WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// True when a new file can be created in `folder`.
bool IsFolderWritable(const std::filesystem::path& folder);

}  // namespace quarzel

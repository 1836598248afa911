#pragma once

// A file that one writer holds at a time, locked for as long as it is open.
// The system ends a lock with its process, however the process ends, so
// another process tells a file whose writer is gone (a game killed in the
// middle) from one still being written, without trusting process numbers,
// which come round again and differ from one container to the next.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "world/regular_file.h"

namespace quarzel {

// Locks an open file against every other holder: another process, or
// another opening of it in this one. The first waits for a holder to let
// go; the second gives up at once.
bool LockExclusively(int descriptor);
bool TryLockExclusively(int descriptor);

// True while `file` names the file open as `descriptor`: a lock won on a
// file that was meanwhile removed or renamed holds nothing.
bool IsStillTheFile(int descriptor, const std::filesystem::path& file);

// A file of the player's (a hiscore table, the progress file) opened and
// locked against other instances of the game for a whole read, change and
// write, created empty first when missing. A writer renames a new file over
// the old one, so a lock won on a file that is no longer the one named is
// tried again.
class LockedForRewrite {
 public:
  explicit LockedForRewrite(const std::filesystem::path& file);

  RegularFileInput& Input() { return *in_; }

 private:
  std::optional<RegularFileInput> in_;
};

class LockedFile {
 public:
  // Creates `file`, which must not exist yet, locked, to be written.
  static std::optional<LockedFile> Create(const std::filesystem::path& file, std::error_code& error);
  // Opens `file` to read and change it when no one holds it; nothing when
  // its writer still does, or the file is gone.
  static std::optional<LockedFile> TakeOver(const std::filesystem::path& file);

  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  // Closing ends the lock; the file stays.
  ~LockedFile();

  const std::filesystem::path& Path() const { return file_; }

  std::error_code Append(std::string_view bytes);
  // The file's first bytes, at most `limit` of them.
  std::string Read(std::size_t limit) const;
  std::error_code Truncate(std::uint64_t size);
  // Gives the file the name `name` unless something stands there already,
  // which gives std::errc::file_exists.
  std::error_code Rename(const std::filesystem::path& name);
  // True when the file has a name besides Path(): a writer ended between
  // giving it its new name and dropping the old one.
  bool HasOtherNames() const;
  void Remove();

 private:
  LockedFile(int descriptor, std::filesystem::path file) : descriptor_(descriptor), file_(std::move(file)) {}

  int descriptor_ = -1;
  std::filesystem::path file_;
};

}  // namespace quarzel

#include "persist/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "persist/atomic_file.h"

namespace quarzel {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// The one call that locks. A lock of the open file rather than of the
// process (as fcntl's would be) also keeps out a second opening in this
// process; on Windows LockFileEx on the descriptor's handle does the same.
bool LockOpenFile(int descriptor, bool wait) {
  int locked;
  do locked = ::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
  while (locked != 0 && errno == EINTR);
  return locked == 0;
}

}  // namespace

bool LockExclusively(int descriptor) {
  return LockOpenFile(descriptor, true);
}

bool TryLockExclusively(int descriptor) {
  return LockOpenFile(descriptor, false);
}

bool IsStillTheFile(int descriptor, const std::filesystem::path& file) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

std::optional<LockedFile> LockedFile::Create(const std::filesystem::path& file, std::error_code& error) {
  // Another process may take over the new file before it is locked, find
  // it empty and remove it; then it is made again.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
      error = LastError();
      return std::nullopt;
    }
    // A file system without locks gets the file unlocked: it is still
    // written, and no other process ever takes it over.
    if (!LockExclusively(descriptor) || IsStillTheFile(descriptor, file)) {
      error.clear();
      return LockedFile(descriptor, file);
    }
    ::close(descriptor);
  }
  error = std::make_error_code(std::errc::resource_unavailable_try_again);
  return std::nullopt;
}

std::optional<LockedFile> LockedFile::TakeOver(const std::filesystem::path& file) {
  // Not blocking, so that a pipe of that name neither waits for a writer
  // nor is read.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !TryLockExclusively(descriptor) ||
      !IsStillTheFile(descriptor, file)) {
    ::close(descriptor);
    return std::nullopt;
  }
  return LockedFile(descriptor, file);
}

LockedFile::LockedFile(LockedFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), file_(std::move(other.file_)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    file_ = std::move(other.file_);
  }
  return *this;
}

LockedFile::~LockedFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::error_code LockedFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    if (written == 0) return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::string LockedFile::Read(std::size_t limit) const {
  std::string bytes;
  char block[1 << 16];
  while (bytes.size() < limit) {
    const ssize_t got =
        ::pread(descriptor_, block, std::min(sizeof block, limit - bytes.size()), static_cast<off_t>(bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return bytes;
}

LockedForRewrite::LockedForRewrite(const std::filesystem::path& file) {
  constexpr int kAttempts = 100;
  CreateFileIfMissing(file);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    in_.emplace(file);
    if (!in_->IsOpen() || (LockExclusively(in_->Descriptor()) && IsStillTheFile(in_->Descriptor(), file))) return;
  }
}

std::error_code LockedFile::Truncate(std::uint64_t size) {
  if (::ftruncate(descriptor_, static_cast<off_t>(size)) != 0) return LastError();
  return {};
}

std::error_code LockedFile::Rename(const std::filesystem::path& name) {
  // A new link never replaces what stands at its name.
  if (::link(file_.c_str(), name.c_str()) == 0) {
    ::unlink(file_.c_str());
  } else if (errno == EEXIST) {
    return std::make_error_code(std::errc::file_exists);
  } else {
    // A file system without hard links: a look, then a rename, which leaves
    // a moment in which another writer may take the name.
    std::error_code ignored;
    if (std::filesystem::symlink_status(name, ignored).type() != std::filesystem::file_type::not_found) {
      return std::make_error_code(std::errc::file_exists);
    }
    if (::rename(file_.c_str(), name.c_str()) != 0) return LastError();
  }
  file_ = name;
  return {};
}

bool LockedFile::HasOtherNames() const {
  struct stat status {};
  return ::fstat(descriptor_, &status) == 0 && status.st_nlink > 1;
}

void LockedFile::Remove() {
  ::unlink(file_.c_str());
}

}  // namespace quarzel

#include "persist/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

// Every temporary file is named "<file name>.quarzel-tmp.<pid>.<number>", so
// a later run can tell ours from anything else and whether its writer lives.
constexpr std::string_view kTemporaryMarker = ".quarzel-tmp.";

// Both the naming of new files and the search for stale ones use this prefix, so the two must stay
// in step.
std::string TemporaryPrefix(const std::filesystem::path& file) {
  return file.filename().string() + std::string(kTemporaryMarker);
}

std::filesystem::path TemporarySibling(const std::filesystem::path& file) {
  // The generator is seeded once per process; should a name still be in use, O_EXCL makes the open
  // fail.
  static std::mt19937 names{std::random_device{}()};
  return file.parent_path() / (TemporaryPrefix(file) + std::to_string(::getpid()) + "." + std::to_string(names()));
}

// The failure of the system call just made, before anything else can change errno.
WriteFailure SystemError(const std::string& what) {
  return {what + ": " + std::strerror(errno), std::error_code(errno, std::generic_category())};
}

bool WriteAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    // A write may take only part: of 100 bytes with 60 written, the next turn offers the remaining
    // 40. An interrupted call is simply repeated.
    const ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A zero result sets no errno, so one is supplied for the caller's message.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Copies from where the reader now stands to its end, in blocks, so a large remainder is never
// held in memory whole.
bool CopyRest(int descriptor, RegularFileInput& rest) {
  constexpr std::size_t kBlockSize = 64 * 1024;
  const std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
  for (;;) {
    const std::streamsize got = rest.rdbuf()->sgetn(block.get(), kBlockSize);
    if (got <= 0) break;
    if (!WriteAll(descriptor, block.get(), static_cast<std::size_t>(got))) return false;
  }
  // The read loop ends alike on end of file and on error; this tells them apart and passes the
  // error on through errno.
  if (rest.ReadError() != 0) {
    errno = rest.ReadError();
    return false;
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the folder is a best effort: a failure here is not reported and does not fail the
  // write.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// The file a write replaces: a link's final target, so the link stays.
Result<std::filesystem::path, WriteFailure> WriteTarget(const std::filesystem::path& file) {
  std::error_code failure;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, failure))) return file;
  std::filesystem::path target = std::filesystem::canonical(file, failure);
  if (failure)
    return WriteFailure{PathToUtf8(file) + " is a link to nothing that can be written: " + failure.message(), failure};
  return target;
}

// The new file takes the old one's mode, then its owner and group as far as
// this user may give them; a new file gets what the umask allows.
void TakeOverAttributes(int descriptor, const std::filesystem::path& target) {
  struct stat old {};
  // With no regular file at the target there is nothing to take over, and the mode from open()
  // stands.
  if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  // Giving a file to another owner usually needs privileges; if that is refused, the group alone
  // is tried, -1 leaving the owner as it is.
  if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
  }
  ::fchmod(descriptor, old.st_mode & 0777);
}

// This process writes one file at a time and removes its temporary file
// when a write fails, so one of its own number is from an earlier process.
bool IsWriterGone(pid_t pid) {
  // Signal 0 delivers nothing and only tests for the process. Only ESRCH means it is gone; EPERM
  // means it lives under another user.
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

}  // namespace

MessageId WriteFailureReason(const std::error_code& error) {
  if (error == std::errc::not_a_directory) return MessageId::NotAFolder;
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system) {
    return MessageId::NoWritePermission;
  }
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) return MessageId::DiskFull;
#ifdef EDQUOT
  if (error == std::error_code(EDQUOT, std::generic_category())) return MessageId::DiskFull;
#endif
  return MessageId::WriteFailed;
}

Result<std::monostate, WriteFailure> WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                                         RegularFileInput* rest) {
  const Result<std::filesystem::path, WriteFailure> resolved = WriteTarget(file);
  if (!resolved) return resolved.failure();
  const std::filesystem::path& target = *resolved;
  RemoveStaleTemporaries(target);
  const std::filesystem::path temp = TemporarySibling(target);
  const int descriptor = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (descriptor < 0) return SystemError("cannot create " + PathToUtf8(temp));
  TakeOverAttributes(descriptor, target);
  bool written = WriteAll(descriptor, content.data(), content.size()) &&
                 (rest == nullptr || CopyRest(descriptor, *rest)) && ::fsync(descriptor) == 0;
  written = ::close(descriptor) == 0 && written;
  if (!written) {
    const WriteFailure failure = SystemError("cannot write " + PathToUtf8(temp));
    ::unlink(temp.c_str());
    return failure;
  }
  const std::filesystem::path folder = target.parent_path();
  SyncFolder(folder);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const WriteFailure failure = SystemError("cannot replace " + PathToUtf8(target));
    ::unlink(temp.c_str());
    return failure;
  }
  SyncFolder(folder);
  return std::monostate{};
}

bool CreateFileIfMissing(const std::filesystem::path& file) {
  std::error_code failure;
  // Looks at the name itself without following it, so a dangling link also counts as present.
  if (std::filesystem::symlink_status(file, failure).type() != std::filesystem::file_type::not_found) return true;
  // A failure here is not checked; the open below then fails and gives false.
  std::filesystem::create_directories(file.parent_path(), failure);
  RemoveStaleTemporaries(file);
  const std::filesystem::path temp = TemporarySibling(file);
  const int descriptor = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  // A link never replaces what another writer has put there meanwhile.
  const bool linked = synced && ::link(temp.c_str(), file.c_str()) == 0;
  const bool taken = !linked && errno == EEXIST;
  ::unlink(temp.c_str());
  if (linked) SyncFolder(file.parent_path());
  return linked || taken;
}

// Deletes temporaries of this one file whose writer no longer runs. Names that do not fit the
// pattern are left alone, and errors only end the search or skip a file.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = TemporaryPrefix(file);
  std::error_code failure;
  std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), failure);
  for (; !failure && entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
    const std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // Takes the part between the prefix and the next dot: "a.txt.quarzel-tmp.812.55" gives "812".
    // Without another dot it takes the rest of the name.
    const std::string writer = name.substr(prefix.size(), name.find('.', prefix.size()) - prefix.size());
    char* end = nullptr;
    const long pid = std::strtol(writer.c_str(), &end, 10);
    // Zero and negative numbers are refused because kill() would address process groups with them.
    if (writer.empty() || *end != '\0' || pid <= 0) continue;
    if (IsWriterGone(static_cast<pid_t>(pid))) {
      std::error_code ignored;
      std::filesystem::remove(entries->path(), ignored);
    }
  }
}

bool IsFolderWritable(const std::filesystem::path& folder) {
  // Creating or renaming entries needs both write and search permission on the folder; an empty
  // path means the current one.
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace quarzel

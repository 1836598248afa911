/*
 * Opens a path as a read-only stream and refuses whatever is not an ordinary file. The constructor
 * opens a descriptor, checks that same descriptor and only then attaches it to the buffer, which
 * closes it when destroyed. Reads go through underflow one block at a time, and a seek that moves
 * drops the block. The system calls sit in wrappers with one signature per platform, so the code
 * after them is mostly shared.
 */
#include "world/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quarzel {
namespace {

#ifdef _WIN32
int OpenForReading(const std::filesystem::path& file) {
  // Text mode would turn CR LF into LF and stop at a Ctrl-Z byte, so offsets would no longer count
  // the file's bytes.
  return _wopen(file.c_str(), _O_RDONLY | _O_BINARY);
}
bool IsRegular(int descriptor) {
  struct _stat64 status {};
  return _fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}
void EndNonBlocking(int) {}
long long ReadBlock(int descriptor, char* into, std::size_t size) {
  return _read(descriptor, into, static_cast<unsigned>(size));
}
long long Seek(int descriptor, long long offset, int from) {
  return _lseeki64(descriptor, offset, from);
}
void Close(int descriptor) {
  _close(descriptor);
}
#else
// Without O_NONBLOCK, opening a pipe waits for a writer.
int OpenForReading(const std::filesystem::path& file) {
  // O_NOCTTY keeps a terminal from becoming the process's controlling one, and O_CLOEXEC keeps the
  // descriptor out of programs started later.
  return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
bool IsRegular(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}
void EndNonBlocking(int descriptor) {
  // F_SETFL replaces the whole set of flags, so the present ones are read first and only
  // O_NONBLOCK is taken out.
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags != -1) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
}
long long ReadBlock(int descriptor, char* into, std::size_t size) {
  long long got;
  // A signal that arrives before any byte is read ends the call with EINTR, which is no read
  // error, so the call is repeated.
  do got = ::read(descriptor, into, size);
  while (got < 0 && errno == EINTR);
  return got;
}
long long Seek(int descriptor, long long offset, int from) {
  return ::lseek(descriptor, static_cast<off_t>(offset), from);
}
void Close(int descriptor) {
  ::close(descriptor);
}
#endif

OpenFailure FailureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return OpenFailure::Missing;
    case EACCES:
    case EPERM: return OpenFailure::NotPermitted;
    // Where opening a folder fails outright, it gets the same answer as a folder that opens and
    // then fails IsRegular.
    case EISDIR: return OpenFailure::NotRegular;
    default: return OpenFailure::Other;
  }
}

}  // namespace

DescriptorBuffer::~DescriptorBuffer() {
  if (descriptor_ >= 0) Close(descriptor_);
}

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // A read error sticks: later calls report the end without reading again, so readError_ keeps the
  // first errno.
  if (descriptor_ < 0 || readError_ != 0) return traits_type::eof();
  const long long got = ReadBlock(descriptor_, block_.get(), kBlockSize);
  // Zero is the true end of the file and leaves readError_ at 0, which is how callers tell it from
  // a failure.
  if (got <= 0) {
    if (got < 0) readError_ = errno;
    return traits_type::eof();
  }
  setg(block_.get(), block_.get(), block_.get() + got);
  return traits_type::to_int_type(*gptr());
}

DescriptorBuffer::pos_type DescriptorBuffer::seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) {
  if (descriptor_ < 0) return pos_type(off_type(-1));
  // The descriptor stands at the end of what is buffered.
  const long long buffered = egptr() - gptr();
  // Asking for the position keeps the block, so noting a level start costs no second read. With
  // the descriptor at 65536 and 65000 bytes unread, the answer is 536.
  if (from == std::ios::cur && offset == 0) {
    const long long end = Seek(descriptor_, 0, SEEK_CUR);
    return pos_type(off_type(end < 0 ? -1 : end - buffered));
  }
  long long at;
  if (from == std::ios::cur) {
    // The descriptor is ahead of the reader by the unread bytes: with 100 of them, a move of +10
    // shifts it by -90.
    at = Seek(descriptor_, offset - buffered, SEEK_CUR);
  } else {
    at = Seek(descriptor_, offset, from == std::ios::beg ? SEEK_SET : SEEK_END);
  }
  if (at < 0) return pos_type(off_type(-1));
  // The empty get area makes the next read call underflow, which fetches from the new place. A
  // failed seek returns before this and keeps the buffered bytes.
  setg(block_.get(), block_.get(), block_.get());
  return pos_type(off_type(at));
}

DescriptorBuffer::pos_type DescriptorBuffer::seekpos(pos_type position, std::ios::openmode mode) {
  return seekoff(off_type(position), std::ios::beg, mode);
}

FileIdentity RegularFileInput::Identity() const {
  FileIdentity identity;
#ifdef _WIN32
  struct _stat64 status {};
  // On failure the identity keeps its default size of -1, which no ordinary file has.
  if (_fstat64(Descriptor(), &status) != 0) return identity;
  identity.modified = static_cast<long long>(status.st_mtime) * 1000000000;
#else
  struct stat status {};
  if (::fstat(Descriptor(), &status) != 0) return identity;
  identity.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#endif
  identity.device = static_cast<unsigned long long>(status.st_dev);
  identity.inode = static_cast<unsigned long long>(status.st_ino);
  identity.size = static_cast<long long>(status.st_size);
  return identity;
}

RegularFileInput::RegularFileInput(const std::filesystem::path& file) : std::istream(&buffer_) {
  const int descriptor = OpenForReading(file);
  if (descriptor < 0) {
    // errno is saved before another library call can change it.
    openError_ = errno;
    failure_ = FailureOf(openError_);
    reason_ = std::strerror(openError_);
  } else if (!IsRegular(descriptor)) {
    // The buffer never receives this descriptor, so it must be closed here. openError_ stays 0,
    // and only failure_ tells the case.
    Close(descriptor);
    failure_ = OpenFailure::NotRegular;
    reason_ = "not a regular file";
  } else {
    EndNonBlocking(descriptor);
    buffer_.Attach(descriptor);
  }
  if (failure_ != OpenFailure::None) setstate(std::ios::failbit);
}

}  // namespace quarzel

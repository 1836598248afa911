#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace quarzel {

// Why a file could not be opened for reading.
enum class OpenFailure {
  None,
  Missing,       // no such file (a dangling link included)
  NotPermitted,  // no permission to read it
  NotRegular,    // a folder, a device, a pipe or a socket
  Other,         // anything else; Reason() holds the system's text
};

// Tells a file's version from another: a change of content (within the
// clock's resolution) or a file put in its place changes it.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = -1;
  long long modified = 0;  // nanoseconds
  bool operator==(const FileIdentity&) const = default;
};

// Bytes of an open file descriptor, read in blocks; a read error is kept
// apart from the end of the file.
class DescriptorBuffer : public std::streambuf {
 public:
  DescriptorBuffer() = default;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
  ~DescriptorBuffer() override;

  void Attach(int descriptor) { descriptor_ = descriptor; }
  int Descriptor() const { return descriptor_; }
  int ReadError() const { return readError_; }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override;
  pos_type seekpos(pos_type position, std::ios::openmode mode) override;

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  int descriptor_ = -1;
  int readError_ = 0;  // errno of the first failed read
  std::unique_ptr<char[]> block_ = std::make_unique<char[]>(kBlockSize);
};

// A file opened for reading only when it is an ordinary file. A pipe, a
// device or a folder is refused before a byte is read, since reading it might
// block or never end; the check is made on the opened file itself, so nothing
// can be swapped in between. A link is followed to an existing file.
class RegularFileInput : public std::istream {
 public:
  explicit RegularFileInput(const std::filesystem::path& file);

  bool IsOpen() const { return failure_ == OpenFailure::None; }
  OpenFailure Failure() const { return failure_; }
  // What went wrong, in the system's words; empty when the file opened.
  const std::string& Reason() const { return reason_; }
  // The errno of a failed open; 0 when it opened or is no ordinary file.
  int OpenError() const { return openError_; }
  // Nonzero (an errno) when a read failed, as it does for some files of
  // /proc that look ordinary but cannot be read.
  int ReadError() const { return buffer_.ReadError(); }
  // The open file, for locking; -1 when the file did not open.
  int Descriptor() const { return buffer_.Descriptor(); }
  FileIdentity Identity() const;

 private:
  DescriptorBuffer buffer_;
  OpenFailure failure_ = OpenFailure::None;
  int openError_ = 0;
  std::string reason_;
};

}  // namespace quarzel

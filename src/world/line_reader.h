#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace quarzel {

// Reads a text file line by line with bounded memory. A line ends at CR LF,
// at LF or at a CR alone, so files from every system read alike. Only the
// first kMaxKeptLength bytes of a line are kept; the rest is skipped. A UTF-8
// byte-order mark at the start of the stream is no part of the first line.
class LineReader {
 public:
  static constexpr std::size_t kMaxKeptLength = 4096;
  // Editors on Windows may begin a UTF-8 file with this mark.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  // A reader that starts in the middle of a file (`atFileStart` false)
  // keeps those bytes, as reading from the start would.
  explicit LineReader(std::istream& in, bool atFileStart = true);

  bool AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

  // Reads the next line; false at the end of the file.
  bool Next(std::string& line);
  // Reads the next line whole, whatever its length, and what ended it:
  // "\r\n", "\n", "\r", or nothing for a last line without an end. The two
  // together are the line's bytes as they stand in the file.
  bool NextWhole(std::string& line, std::string& end);

 private:
  bool Read(std::string& line, std::size_t keep, std::string& end);

  std::istream& in_;
};

// True when the stream begins with a UTF-16 byte-order mark: such a text
// reads as bytes that make no level, so the readers take none from it. The
// stream is left at its start.
bool BeginsAsUtf16(std::istream& in);

}  // namespace quarzel

#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace quarzel {

// Reads a text file line by line with bounded memory. A line ends at LF; a
// CR right before it is dropped, so CR LF and LF files read alike. Only the
// first kMaxKeptLength bytes of a line are kept; the rest is skipped.
class LineReader {
 public:
  static constexpr std::size_t kMaxKeptLength = 4096;

  explicit LineReader(std::istream& in) : in_(in) {}

  bool AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

  // Reads the next line; false at the end of the file.
  bool Next(std::string& line);

 private:
  std::istream& in_;
};

}  // namespace quarzel

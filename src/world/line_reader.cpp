#include "world/line_reader.h"

namespace quarzel {

bool LineReader::Next(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  bool cut = false;
  std::streambuf* buffer = in_.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      break;
    }
    if (c == '\n') break;
    if (line.size() < kMaxKeptLength) {
      line += static_cast<char>(c);
    } else {
      cut = true;
    }
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace quarzel

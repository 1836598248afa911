#include "world/line_reader.h"

namespace quarzel {

LineReader::LineReader(std::istream& in, bool atFileStart) : in_(in) {
  if (!atFileStart) return;
  const std::istream::pos_type start = in_.tellg();
  char head[kByteOrderMark.size()];
  if (in_.read(head, sizeof head) && kByteOrderMark == std::string_view(head, sizeof head)) return;
  // A file shorter than the mark leaves the stream failed, and seekg would do nothing until that
  // is cleared.
  in_.clear();
  in_.seekg(start);
}

bool LineReader::Next(std::string& line) {
  std::string end;
  return Read(line, kMaxKeptLength, end);
}

bool LineReader::NextWhole(std::string& line, std::string& end) {
  return Read(line, std::string::npos, end);
}

bool LineReader::Read(std::string& line, std::size_t keep, std::string& end) {
  line.clear();
  end.clear();
  if (AtEnd()) return false;
  std::streambuf* buffer = in_.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      break;
    }
    if (c == '\n') {
      end = "\n";
      break;
    }
    if (c == '\r') {
      end = "\r";
      if (buffer->sgetc() == '\n') end += static_cast<char>(buffer->sbumpc());
      break;
    }
    if (line.size() < keep) line += static_cast<char>(c);
  }
  return true;
}

bool BeginsAsUtf16(std::istream& in) {
  char head[2] = {};
  const bool utf16 =
      in.read(head, 2) && ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF'));
  in.clear();
  in.seekg(0);
  return utf16;
}

}  // namespace quarzel

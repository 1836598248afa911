#include "editor/pack_document.h"

#include <array>
#include <sstream>

#include "world/level_lines.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel::editor {
namespace {

constexpr std::string_view kNamePrefix = "name";
constexpr std::string_view kNameLineStart = "name=";

// A header kind: the level's text of it, where its line came from, and what
// its line begins with before the text.
struct HeaderSlot {
  LevelLineKind kind;
  std::optional<std::string> PackLevel::*text;
  std::optional<SourceLine> LevelSource::*source;
  std::string_view prefix;
};

// In the order the loader takes them.
constexpr std::array<HeaderSlot, 4> kHeaderSlots = {{
    {LevelLineKind::Comment, &PackLevel::comment, &LevelSource::comment, ";"},
    {LevelLineKind::Count, &PackLevel::count, &LevelSource::count, ""},
    {LevelLineKind::Solution, &PackLevel::hint, &LevelSource::hint, "!"},
    {LevelLineKind::MagicTime, &PackLevel::magicTime, &LevelSource::magicTime, "%"},
}};

const HeaderSlot& SlotOf(LevelLineKind kind) {
  for (const HeaderSlot& slot : kHeaderSlots) {
    if (slot.kind == kind) return slot;
  }
  return kHeaderSlots.front();
}

// What the game keeps of a line.
std::string_view GameView(std::string_view line) {
  return line.substr(0, LineReader::kMaxKeptLength);
}

// The text of a header line as the game reads it.
std::string HeaderText(const HeaderSlot& slot, std::string_view line) {
  return DecodeText(GameView(line).substr(slot.prefix.size()));
}

bool HasHighByte(std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast a signed char would be negative here and never reach 0x80.
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

LineEnd LineEndOf(std::string_view end) {
  if (end == "\n") return LineEnd::Lf;
  return end == "\r" ? LineEnd::Cr : LineEnd::CrLf;
}

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
  }
  return "\r\n";
}

// Takes the header lines the loader reads at the top of a level, until its
// first map row; that row and every later line are map rows.
PackLevel ReadLevel(std::vector<SourceLine>& lines) {
  PackLevel level;
  LevelLineClassifier classifier;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const LevelLineKind kind = classifier.Next(GameView(lines[i].bytes));
    if (kind == LevelLineKind::MapRow) break;
    const HeaderSlot& slot = SlotOf(kind);
    level.*slot.text = HeaderText(slot, lines[i].bytes);
    level.source.*slot.source = std::move(lines[i]);
  }
  for (; i < lines.size(); ++i) {
    level.rows.push_back(std::move(lines[i].bytes));
    level.source.rowEnds.push_back(std::move(lines[i].end));
  }
  return level;
}

// Calls `line(text, origin)` for every line of the pack in file order.
template <typename LineSink>
void ForEachLine(const PackDocument& pack, LineSink line) {
  for (std::size_t l = 0; l < pack.levels.size(); ++l) {
    const PackLevel& level = pack.levels[l];
    const int index = static_cast<int>(l);
    for (const HeaderSlot& slot : kHeaderSlots) {
      if (const std::optional<std::string>& text = level.*slot.text)
        line(std::string(slot.prefix) + *text, LineOrigin{index, -1});
    }
    for (std::size_t r = 0; r < level.rows.size(); ++r) line(level.rows[r], LineOrigin{index, static_cast<int>(r)});
    line(std::string(), LineOrigin{index, -1});
  }
}

// The bytes of a text written anew.
std::string EncodedText(const PackDocument& pack, const std::string& text) {
  return pack.encoding == TextEncoding::Utf8 ? text : EncodeText(text);
}

// Why the game reads a level of the editor's otherwise than it shows it.
MessageFailure Misread(const PackDocument& pack, std::size_t index, const PackLevel& read) {
  const PackLevel& shown = pack.levels[index];
  MessageId why = MessageId::LevelMisread;
  if (read.rows.size() < shown.rows.size()) why = MessageId::MapRowReadsAsHeader;
  for (const HeaderSlot& slot : kHeaderSlots) {
    const std::optional<std::string>& text = shown.*slot.text;
    if (!text || read.*slot.text == text) continue;
    if (text->find_first_of("\r\n") != std::string::npos) {
      why = MessageId::HeaderLineBreak;
    } else if (slot.prefix.size() + EncodedText(pack, *text).size() > LineReader::kMaxKeptLength) {
      why = MessageId::HeaderLineTooLong;
    }
  }
  return {{MessageId::LevelUnsavable, {std::to_string(index + 1), why}}};
}

}  // namespace

bool PackLevel::operator==(const PackLevel& other) const {
  return comment == other.comment && count == other.count && hint == other.hint && magicTime == other.magicTime &&
         rows == other.rows;
}

std::optional<std::string> LevelName(const PackLevel& level) {
  // "name=Cave" gives "Cave" and "name=" an empty name; a comment without the prefix is no name at
  // all. Only "name" is compared, so the fifth character may be anything.
  if (!level.comment || level.comment->compare(0, kNamePrefix.size(), kNamePrefix) != 0) return std::nullopt;
  // The game shows everything after the line's sixth character.
  return level.comment->size() > kNameLineStart.size() ? level.comment->substr(kNameLineStart.size()) : "";
}

void SetLevelName(PackLevel& level, const std::string& name) {
  if (name.empty()) {
    // A comment that is not a name survives clearing the name.
    if (LevelName(level)) level.comment.reset();
    return;
  }
  level.comment = std::string(kNameLineStart) + name;
}

PackDocument ParsePack(std::string_view bytes) {
  PackDocument pack;
  pack.byteOrderMark = bytes.starts_with(LineReader::kByteOrderMark);
  const std::string_view body = pack.byteOrderMark ? bytes.substr(LineReader::kByteOrderMark.size()) : bytes;
  pack.encoding =
      pack.byteOrderMark || (HasHighByte(body) && IsValidUtf8(body)) ? TextEncoding::Utf8 : TextEncoding::Cp1251;

  std::istringstream in{std::string(bytes)};
  LineReader reader(in);
  std::vector<SourceLine> lines;
  bool endSeen = false;
  for (SourceLine line; reader.NextWhole(line.bytes, line.end);) {
    // Lines the editor adds end as the file's first line does.
    if (!endSeen && !line.end.empty()) pack.lineEnd = LineEndOf(line.end);
    endSeen = endSeen || !line.end.empty();
    if (!line.bytes.empty()) {
      lines.push_back(std::move(line));
      continue;
    }
    pack.levels.push_back(ReadLevel(lines));
    pack.levels.back().source.blankEnd = line.end;
    lines.clear();
  }
  // The last stretch of lines without a blank line after it is a level too.
  if (!lines.empty()) pack.levels.push_back(ReadLevel(lines));
  return pack;
}

std::vector<std::string> PackLines(const PackDocument& pack) {
  std::vector<std::string> lines;
  ForEachLine(pack, [&](std::string text, LineOrigin) { lines.push_back(std::move(text)); });
  return lines;
}

std::vector<LineOrigin> PackLineOrigins(const PackDocument& pack) {
  std::vector<LineOrigin> origins;
  ForEachLine(pack, [&](const std::string&, LineOrigin origin) { origins.push_back(origin); });
  return origins;
}

std::string SerializePack(const PackDocument& pack) {
  const std::string_view newEnd = LineEndBytes(pack.lineEnd);
  std::string out;
  if (pack.byteOrderMark) out += LineReader::kByteOrderMark;
  // A line that was the file's last and had no end gets one: a line follows.
  const auto write = [&](std::string_view bytes, std::string_view end) {
    if (end.empty()) end = newEnd;
    // A lone CR and the LF of a blank line after it would read as one line end.
    if (bytes.empty() && out.ends_with('\r') && end.starts_with('\n')) end = "\r";
    out += bytes;
    out += end;
  };
  for (const PackLevel& level : pack.levels) {
    const LevelSource& source = level.source;
    for (const HeaderSlot& slot : kHeaderSlots) {
      const std::optional<std::string>& text = level.*slot.text;
      if (!text) continue;
      const std::optional<SourceLine>& from = source.*slot.source;
      if (from && HeaderText(slot, from->bytes) == *text) {
        write(from->bytes, from->end);
      } else {
        write(std::string(slot.prefix) + EncodedText(pack, *text), from ? from->end : "");
      }
    }
    for (std::size_t r = 0; r < level.rows.size(); ++r)
      write(level.rows[r], r < source.rowEnds.size() ? source.rowEnds[r] : "");
    write("", source.blankEnd.value_or(""));
  }
  return out;
}

PackResult<> CheckReadsBack(const PackDocument& pack, std::string_view bytes) {
  const PackDocument read = ParsePack(bytes);
  for (std::size_t i = 0; i < pack.levels.size(); ++i) {
    if (i >= read.levels.size() || !(read.levels[i] == pack.levels[i]))
      return Misread(pack, i, i < read.levels.size() ? read.levels[i] : PackLevel{});
  }
  if (read.levels.size() > pack.levels.size()) return Misread(pack, pack.levels.size() - 1, read.levels.back());
  return std::monostate{};
}

}  // namespace quarzel::editor

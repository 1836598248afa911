/*
 * Converts a level pack between file bytes and a PackDocument. ParsePack detects encoding and line
 * ends, splits the bytes at blank lines and gives each group to ReadLevel, which separates header
 * texts, held decoded, from map rows, held as raw bytes. ForEachLine goes the other way and is the
 * one place that fixes line order, so PackLines, PackLineOrigins and SerializePack agree line by
 * line.
 */
#include "editor/pack_document.h"

#include <sstream>

#include "world/level_lines.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel::editor {
namespace {

constexpr std::string_view kNamePrefix = "name";
constexpr std::string_view kNameLineStart = "name=";

bool HasHighByte(std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast a signed char would be negative here and never reach 0x80.
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

LineEnd DetectLineEnd(std::string_view bytes) {
  const std::size_t end = bytes.find_first_of("\r\n");
  // The first break character decides: "a\nb" is Lf, while "\r\n", a lone "\r" or no break at all
  // gives CrLf.
  return end != std::string_view::npos && bytes[end] == '\n' ? LineEnd::Lf : LineEnd::CrLf;
}

// Takes the header lines the loader reads at the top of a level, until its
// first map row; that row and every later line are map rows.
PackLevel ReadLevel(const std::vector<std::string>& lines) {
  PackLevel level;
  LevelLineClassifier classifier;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const LevelLineKind kind = classifier.Next(line);
    if (kind == LevelLineKind::MapRow) break;
    switch (kind) {
      // substr(1) drops the marker character that ForEachLine puts back; a count line has none.
      case LevelLineKind::Comment: level.comment = DecodeText(line.substr(1)); break;
      case LevelLineKind::Count: level.count = DecodeText(line); break;
      case LevelLineKind::Solution: level.hint = DecodeText(line.substr(1)); break;
      case LevelLineKind::MagicTime: level.magicTime = DecodeText(line.substr(1)); break;
      case LevelLineKind::MapRow: break;
    }
  }
  level.rows.assign(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
  return level;
}

// Calls `line(text, origin)` for every line of the pack in file order.
template <typename LineSink>
void ForEachLine(const PackDocument& pack, LineSink line) {
  for (std::size_t l = 0; l < pack.levels.size(); ++l) {
    const PackLevel& level = pack.levels[l];
    const int index = static_cast<int>(l);
    // Headers come out in this fixed order, whatever their order in the file read. Row -1 marks
    // lines that are not map rows, including the blank line that ends each level.
    if (level.comment) line(";" + *level.comment, LineOrigin{index, -1});
    if (level.count) line(*level.count, LineOrigin{index, -1});
    if (level.hint) line("!" + *level.hint, LineOrigin{index, -1});
    if (level.magicTime) line("%" + *level.magicTime, LineOrigin{index, -1});
    for (std::size_t r = 0; r < level.rows.size(); ++r) line(level.rows[r], LineOrigin{index, static_cast<int>(r)});
    line(std::string(), LineOrigin{index, -1});
  }
}

bool FitsCp1251(const std::string& text) {
  // Converting is not enough: the bytes must also decode to the same text, since ReadLevel reads
  // them through DecodeText.
  const std::optional<std::string> narrow = Utf8ToCp1251(text);
  return narrow && DecodeText(*narrow) == text;
}

bool AllTextsFitCp1251(const PackDocument& pack) {
  for (const PackLevel& level : pack.levels) {
    for (const auto* text : {&level.comment, &level.count, &level.hint, &level.magicTime}) {
      if (*text && !FitsCp1251(**text)) return false;
    }
  }
  return true;
}

}  // namespace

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
  // Pure ASCII without a mark counts as Cp1251; both encodings have the same bytes for it.
  pack.encoding =
      pack.byteOrderMark || (HasHighByte(body) && IsValidUtf8(body)) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
  pack.lineEnd = DetectLineEnd(body);

  std::istringstream in{std::string(bytes)};
  LineReader reader(in);
  std::vector<std::string> lines;
  bool levelOpen = false;
  for (std::string line; reader.Next(line);) {
    if (!line.empty()) {
      lines.push_back(line);
      levelOpen = true;
      continue;
    }
    // A blank line closes a level even with no lines collected, so two in a row yield an empty
    // level, which still counts in the level numbering.
    pack.levels.push_back(ReadLevel(lines));
    lines.clear();
    levelOpen = false;
  }
  // The last stretch of lines without a blank line after it is a level too.
  if (levelOpen) pack.levels.push_back(ReadLevel(lines));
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
  // One text that does not fit turns all header texts to UTF-8, so they never mix encodings. When
  // narrow holds, each header text is already known to convert, so the result below can be
  // dereferenced.
  const bool narrow = pack.encoding == TextEncoding::Cp1251 && AllTextsFitCp1251(pack);
  const std::string_view lineEnd = pack.lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
  std::string out;
  if (pack.byteOrderMark) out += LineReader::kByteOrderMark;
  ForEachLine(pack, [&](const std::string& text, LineOrigin origin) {
    // Rows are bytes as they stand; only texts are encoded.
    out += origin.row >= 0 || !narrow ? text : *Utf8ToCp1251(text);
    out += lineEnd;
  });
  return out;
}

}  // namespace quarzel::editor

/*
 * Reads a pack file for the level chooser, once for the names and once for each preview. Both
 * readers take an empty line as the end of a level, which keeps entry n of the list and preview n
 * on the same level.
 */
#include "world/level_list.h"

#include <algorithm>

#include "world/line_reader.h"
#include "world/regular_file.h"
#include "world/text_codec.h"

namespace quarzel {
namespace {

constexpr std::string_view kNamePrefix = ";name=";

std::vector<TileKind> PreviewRow(const std::string& line) {
  const std::size_t shown = std::min<std::size_t>(line.size(), kPreviewColumns);
  std::vector<TileKind> cells(shown);
  for (std::size_t c = 0; c < shown; ++c) cells[c] = TileForExactLetter(line[c]);
  return cells;
}

}  // namespace

std::vector<std::string> LoadLevelList(const std::filesystem::path& file) {
  std::vector<std::string> entries;
  RegularFileInput in(file);
  // The UTF-16 test also rewinds the stream, so it has to come before the LineReader, which looks
  // for a byte order mark where it starts.
  if (!in.IsOpen() || BeginsAsUtf16(in)) return entries;
  LineReader reader(in);
  std::string line;
  std::string name;
  while (entries.size() < kMaxListedLevels && reader.Next(line)) {
    if (line.starts_with(kNamePrefix)) name = DecodeText(std::string_view(line).substr(kNamePrefix.size()));
    if (!line.empty()) continue;
    // With one entry already listed, a level without a name becomes "2".
    entries.push_back(name.empty() ? std::to_string(entries.size() + 1) : name);
    name.clear();
  }
  return entries;
}

LevelPreview PreviewLevel(int levelNo, const std::filesystem::path& file) {
  LevelPreview preview;
  RegularFileInput in(file);
  if (!in.IsOpen() || BeginsAsUtf16(in) || levelNo < 1) return preview;
  LineReader reader(in);
  std::string line;
  // Level 3 begins after the second empty line, level 1 at once.
  for (int blanks = 0; blanks < levelNo - 1 && reader.Next(line);) {
    if (line.empty()) ++blanks;
  }
  line = "#";  // anything but empty, to enter the loop
  while (!line.empty() && !reader.AtEnd()) {
    // Header lines and rows that do not begin with "#" are passed over.
    while (reader.Next(line) && !line.empty() && line[0] != '#' && !reader.AtEnd()) {
    }
    // A map row, the closing empty line or the file's last line gets here. Two map rows and an
    // empty line make 3 rows, the third without cells.
    ++preview.rows;
    preview.widest = std::max(preview.widest, static_cast<int>(line.size()));
    // Rows past the 64th are not kept but still count in rows and widest, so the caption gives the
    // full size.
    if (preview.rows <= kPreviewRows) preview.lines.push_back(PreviewRow(line));
  }
  return preview;
}

std::string PreviewCaption(const std::string& entry, const LevelPreview& preview) {
  return entry + "( " + std::to_string(preview.widest) + " , " + std::to_string(preview.rows) + " )";
}

}  // namespace quarzel

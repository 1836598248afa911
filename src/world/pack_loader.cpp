#include "world/pack_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "world/leading_number.h"
#include "world/level_lines.h"
#include "world/line_reader.h"
#include "world/text_codec.h"

namespace quarzel {

PackFailure ReadFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return {MessageId::FileMissing};
    case EACCES:
    case EPERM: return {MessageId::NoReadPermission};
    case 0:
    case EIO: return {MessageId::FileUnreadable};
    default: return {std::string(std::strerror(error))};
  }
}

Result<std::monostate, PackFailure> ReadablePack(RegularFileInput& file) {
  switch (file.Failure()) {
    case OpenFailure::None: break;
    case OpenFailure::NotRegular: return PackFailure{MessageId::NotAPackFile};
    default: return ReadFailure(file.OpenError());
  }
  if (BeginsAsUtf16(file)) return PackFailure{MessageId::Utf16Pack};
  return std::monostate{};
}

namespace {

// Level n begins after the (n - 1)th empty line. The reading starts at the
// last start known before it and notes the starts it passes.
LineReader ReaderAtLevel(LevelStarts& starts, const std::filesystem::path& name, RegularFileInput& file, int n) {
  if (starts.file != name || starts.identity != file.Identity()) starts = LevelStarts{name, file.Identity(), {}};
  std::vector<std::int64_t>& offsets = starts.offsets;
  const int known = std::clamp(n - 1, 0, static_cast<int>(offsets.size()));
  if (known > 0) file.seekg(offsets[static_cast<std::size_t>(known - 1)]);
  LineReader reader(file, known == 0);
  std::string line;
  for (int blanks = known; blanks < n - 1 && reader.Next(line);) {
    if (!line.empty()) continue;
    ++blanks;
    if (blanks > static_cast<int>(offsets.size())) {
      offsets.push_back(std::streamoff(file.rdbuf()->pubseekoff(0, std::ios::cur)));
    }
  }
  return reader;
}

void StoreMapRow(Level& level, const std::string& row, int& crystals, std::vector<int>& rowLengths) {
  if (level.height >= kMaxLevelSize) return;  // rows past the 200th are dropped
  const int length = std::min<int>(static_cast<int>(row.size()), kMaxLevelSize);
  level.width = static_cast<std::int16_t>(std::max<int>(level.width, length));
  ++level.height;
  rowLengths.push_back(length);
  for (int x = 1; x <= length; ++x) {
    const TileKind kind = TileForLetter(row[static_cast<std::size_t>(x - 1)]);
    level.map(x, level.height) = kind;
    if (kind == TileKind::Crystal) ++crystals;
    if (kind == TileKind::Player) {
      level.hasPlayer = true;
      level.playerX = static_cast<std::int16_t>(x);
      level.playerY = level.height;
    }
  }
}

// Cells of the level's rectangle right of a short row are free space.
void ClearRightOfShortRows(Level& level, const std::vector<int>& rowLengths) {
  for (int y = 1; y <= level.height; ++y) {
    for (int x = rowLengths[static_cast<std::size_t>(y - 1)] + 1; x <= level.width; ++x)
      level.map(x, y) = TileKind::Empty;
  }
}

void SetInitialHeadings(Level& level) {
  const CellArray<TileKind>& map = level.map;
  for (int x = 1; x <= level.width; ++x) {
    for (int y = 1; y <= level.height; ++y) {
      std::int16_t& dx = level.headingX(x, y);
      std::int16_t& dy = level.headingY(x, y);
      dx = 0;
      dy = 0;
      if (!IsEnemy(map(x, y))) continue;
      if (map(x + 1, y) == TileKind::Empty) dx = 1;
      if (map(x - 1, y) == TileKind::Empty) dx = -1;
      if (map(x, y + 1) == TileKind::Empty) dy = 1;
      if (map(x, y - 1) == TileKind::Empty) dy = -1;
      if (dx != 0 && dy != 0) {
        dx = 0;
        dy = 0;
      }
    }
  }
}

// Small levels are filled up with steel to 22 x 17.
void FillUpSmallLevel(Level& level) {
  if (level.width >= kMinLevelWidth && level.height >= kMinLevelHeight) return;
  const int width = std::max<int>(level.width, kMinLevelWidth);
  const int height = std::max<int>(level.height, kMinLevelHeight);
  for (int x = 1; x <= width; ++x) {
    for (int y = 1; y <= height; ++y) {
      if (x > level.width || y > level.height) level.map(x, y) = TileKind::SteelWall;
    }
  }
  level.width = static_cast<std::int16_t>(width);
  level.height = static_cast<std::int16_t>(height);
}

void HashLine(std::uint64_t& hash, std::string_view line) {
  const auto add = [&](char c) { hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull; };
  for (const char c : line) add(c);
  add('\n');
}

// Reads the header lines and map rows of the level the reader stands at.
void ReadLevel(Level& level, LineReader& reader, int& crystals) {
  std::vector<int> rowLengths;
  std::string line;
  LevelLineClassifier classifier;
  // A header line that is the last line of the file ends the level there.
  while (reader.Next(line)) {
    HashLine(level.linesHash, line);
    const LevelLineKind kind = classifier.Next(line);
    if (kind == LevelLineKind::Comment && line.compare(1, 4, "name") == 0)
      level.name = DecodeText(line.size() > 6 ? line.substr(6) : "");
    if (kind == LevelLineKind::Count) level.crystalsNeeded = RoundToInt16(ReadLeadingNumber(line));
    if (kind == LevelLineKind::Solution) level.solutionText = DecodeText(line.substr(1));
    if (kind == LevelLineKind::MagicTime) level.magicWallDuration = ReadLeadingNumber(std::string_view(line).substr(1));
    if (kind != LevelLineKind::MapRow) continue;
    if (line.empty()) break;
    StoreMapRow(level, line, crystals, rowLengths);
  }
  ClearRightOfShortRows(level, rowLengths);
}

}  // namespace

// Every cell of the arrays starts as SteelWall with no heading, so the rules
// see a level that is not closed by walls as if it were walled in steel, and
// nothing of the previous level survives.
Level::Level() : solutionText(RussianText(MessageId::NoSolution)) {
  map.Fill(TileKind::SteelWall);
}

Result<std::optional<Level>, PackFailure> ReadPackLevel(const std::filesystem::path& file, std::int16_t n,
                                                        LevelStarts* starts) {
  RegularFileInput stream(file);
  if (const Result<std::monostate, PackFailure> readable = ReadablePack(stream); !readable) {
    return PackFailure{readable.error()};
  }
  LevelStarts ownStarts;
  LineReader reader = ReaderAtLevel(starts != nullptr ? *starts : ownStarts, file, stream, n);
  if (reader.AtEnd()) {
    // A file that opens but cannot be read (a failing disk, some files of
    // /proc) is no empty pack.
    if (stream.ReadError() != 0) return ReadFailure(stream.ReadError());
    return std::optional<Level>();
  }

  std::optional<Level> reading(std::in_place);
  Level& level = *reading;
  int crystals = 0;
  ReadLevel(level, reader, crystals);
  SetInitialHeadings(level);
  if (level.crystalsNeeded == 0) level.crystalsNeeded = RoundToInt16(crystals);
  FillUpSmallLevel(level);
  return reading;
}

}  // namespace quarzel

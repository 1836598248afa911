#include "check/pack_checker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "world/leading_number.h"
#include "world/level_lines.h"
#include "world/line_reader.h"
#include "world/regular_file.h"
#include "world/text_codec.h"
#include "world/tile_kind.h"
#include "world/world_state.h"

namespace quarzel::check {
namespace {

// A butterfly's blast leaves at most a 3 x 3 block of crystals.
constexpr int kCrystalsPerButterfly = 9;

// The solution box (F1) shows 7 lines and cuts off the rest. Its font fits
// about 27 characters of Russian text on a line: wrapping words at 27 gave
// no hint of the shipped packs fewer lines than the box does. A hint should
// leave a line to spare, for fonts a little wider than ours.
constexpr int kHintLineCharacters = 27;
constexpr int kHintLines = 6;

enum class Severity { Warning, Error };

struct Finding {
  int line;
  Severity severity;
  std::string text;
};

using LineKind = LevelLineKind;

struct LevelLine {
  int number;  // line number in the file, from 1
  std::string text;
  LineKind kind = LineKind::MapRow;
};

struct Level {
  int number;     // from 1
  int firstLine;  // the level's first line, or the blank line of an empty level
  std::vector<LevelLine> lines;
};

struct Cell {
  int line;
  int column;  // from 1
  char letter;
};

class Report {
 public:
  explicit Report(int level) : level_(level) {}
  void Error(int line, std::string text) { Add(line, Severity::Error, std::move(text)); }
  void Warning(int line, std::string text) { Add(line, Severity::Warning, std::move(text)); }
  std::vector<Finding>& findings() { return findings_; }

 private:
  void Add(int line, Severity severity, std::string text) {
    findings_.push_back({line, severity, "level " + std::to_string(level_) + ": " + std::move(text)});
  }
  int level_;
  std::vector<Finding> findings_;
};

bool StartsWith(const std::string& text, char c) {
  return !text.empty() && text[0] == c;
}

// What a line would be taken for if the loader met it at the top of a level.
bool LooksLikeHeader(const std::string& text) {
  return LevelLineClassifier().Next(text) != LineKind::MapRow;
}

const char* KindName(LineKind kind) {
  switch (kind) {
    case LineKind::Comment: return "comment";
    case LineKind::Count: return "crystal count";
    case LineKind::Solution: return "solution";
    case LineKind::MagicTime: return "magic-wall time";
    case LineKind::MapRow: return "map row";
  }
  return "";
}

std::string Quoted(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte >= 0x7F) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
  }
  return std::string("'") + c + "'";
}

// What a map letter stands for, in the words of the messages.
std::string LetterName(char letter) {
  const TileKind kind = TileForLetter(letter);
  if (kind == TileKind::Empty && letter != ' ') return Quoted(letter) + ", read as empty space";
  const char* name = Traits(kind).name;
  return name != nullptr ? name : Quoted(letter);
}

std::string Plural(int n, const std::string& word, const std::string& plural = {}) {
  return std::to_string(n) + " " + (n == 1 ? word : plural.empty() ? word + "s" : plural);
}

std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string At(const Cell& c) {
  return "line " + std::to_string(c.line) + " column " + std::to_string(c.column);
}

// Levels as the loader counts them: level n starts after the (n-1)-th blank
// line; a last stretch of lines without a blank line after it is a level too.
std::vector<Level> SplitLevels(const std::vector<std::string>& lines) {
  std::vector<Level> levels;
  Level current{1, 1, {}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (!lines[i].empty()) {
      current.lines.push_back({number, lines[i]});
      continue;
    }
    if (current.lines.empty()) current.firstLine = number;
    levels.push_back(std::move(current));
    current = Level{static_cast<int>(levels.size()) + 1, number + 1, {}};
  }
  if (!current.lines.empty()) levels.push_back(std::move(current));
  return levels;
}

// The loader's reading of one level, line by line.
void ClassifyLines(Level& level) {
  LevelLineClassifier classifier;
  for (LevelLine& line : level.lines) line.kind = classifier.Next(line.text);
}

void CheckHeaderLines(const Level& level, Report& report) {
  bool mapStarted = false;
  for (std::size_t i = 0; i < level.lines.size(); ++i) {
    const LevelLine& line = level.lines[i];
    if (line.kind == LineKind::MapRow) {
      if (LooksLikeHeader(line.text)) {
        const char* before = i > 0 ? KindName(level.lines[i - 1].kind) : "";
        if (StartsWith(line.text, ';')) {
          report.Error(line.number, std::string("this comment line comes after the ") + before +
                                        " line and is read as a map row: a level may have one comment line, the "
                                        "name line, and only as its first line");
        } else if (StartsWith(line.text, '!') || StartsWith(line.text, '%')) {
          report.Error(line.number, std::string("this line begins with '") + line.text[0] + "' after the " + before +
                                        " line and is read as a map row: header lines come in the order name, "
                                        "count, solution, magic-wall time, each at most once");
        } else {
          report.Error(line.number, "this line reads as the number " + FormatNumber(ReadLeadingNumber(line.text)) +
                                        " but follows the " + before +
                                        " line and is read as a map row: give one count line, right after the name "
                                        "line, and begin every map row with #");
        }
      }
      mapStarted = true;
      continue;
    }
    if (mapStarted) {
      std::string text = "this line comes after the first map row and is read as a " +
                         std::string(KindName(line.kind)) + " line, so it is missing from the map";
      if (line.kind == LineKind::Count) text += " and changes the crystal count";
      report.Error(line.number, text + ": begin every map row with # and put header lines before the map");
    }
    if (line.kind == LineKind::Count) {
      const double count = ReadLeadingNumber(line.text);
      // The counter clamps: a count too large is shown as 32767, any
      // negative one, however low, stays negative.
      if (count >= std::numeric_limits<std::int16_t>::max() + 0.5) {
        report.Error(line.number, "the crystal count does not fit the game's counter (at most 32767)");
      } else if (RoundToInt16(count) < 0) {
        report.Error(line.number, "a negative crystal count: the exit never opens; give the number of crystals needed");
      }
    }
  }
}

// The map as the loader stores it: at most kMaxLevelSize rows of at most
// kMaxLevelSize cells.
struct MapView {
  std::vector<const LevelLine*> rows;
  int width = 0;
  char At(int x, int y) const {  // from 1; cells right of a short row are empty
    const std::string& text = rows[static_cast<std::size_t>(y - 1)]->text;
    return x <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(x - 1)] : ' ';
  }
  int Height() const { return static_cast<int>(rows.size()); }
};

MapView CheckMapSize(const Level& level, Report& report) {
  MapView map;
  for (const LevelLine& line : level.lines) {
    // A header line read as a map row is reported on its own; once it is
    // moved or removed, the map is what remains.
    if (line.kind != LineKind::MapRow || LooksLikeHeader(line.text)) continue;
    if (map.Height() == kMaxLevelSize) {
      report.Error(line.number, "the map has more than " + std::to_string(kMaxLevelSize) +
                                    " rows; this row and the ones after it are dropped: make the level smaller");
      break;
    }
    const int length = static_cast<int>(line.text.size());
    if (length > kMaxLevelSize) {
      report.Error(line.number, "this map row has " + std::to_string(length) + " characters; only the first " +
                                    std::to_string(kMaxLevelSize) + " are read: shorten it");
    }
    map.rows.push_back(&line);
    map.width = std::max(map.width, std::min(length, kMaxLevelSize));
  }
  for (const LevelLine* row : map.rows) {
    const int length = static_cast<int>(row->text.size());
    if (length < map.width) {
      report.Error(row->number, "this map row has " + std::to_string(length) + " characters, the level is " +
                                    std::to_string(map.width) +
                                    " wide: the cells right of it are empty space; make every row " +
                                    std::to_string(map.width) + " characters long");
    }
  }
  return map;
}

struct Census {
  std::vector<Cell> players;
  int exits = 0;
  int crystals = 0;
  int butterflies = 0;
  int boulders = 0;
  int magicWalls = 0;
};

Census CheckLetters(const MapView& map, Report& report) {
  Census census;
  for (int y = 1; y <= map.Height(); ++y) {
    const LevelLine& row = *map.rows[static_cast<std::size_t>(y - 1)];
    bool reported = false;
    for (int x = 1; x <= std::min<int>(static_cast<int>(row.text.size()), kMaxLevelSize); ++x) {
      const char letter = map.At(x, y);
      const TileKind kind = TileForLetter(letter);
      switch (kind) {
        case TileKind::Player: census.players.push_back({row.number, x, letter}); break;
        case TileKind::ExitClosed: ++census.exits; break;
        case TileKind::Crystal: ++census.crystals; break;
        case TileKind::Butterfly: ++census.butterflies; break;
        case TileKind::Boulder: ++census.boulders; break;
        case TileKind::MagicWallDormant: ++census.magicWalls; break;
        default: break;
      }
      if (reported) continue;
      // The level chooser's preview does not fold case.
      if (kind != TileForExactLetter(letter)) {
        report.Warning(row.number, Quoted(letter) + " in column " + std::to_string(x) +
                                       " is read in lower case, but the level chooser's preview shows it as "
                                       "empty space: write it in lower case");
        reported = true;
      } else if (kind == TileKind::Empty && letter != ' ') {
        report.Warning(row.number, Quoted(letter) + " in column " + std::to_string(x) +
                                       " is not a map letter and is read as empty space: use a space, or the "
                                       "letter meant");
        reported = true;
      }
    }
  }
  return census;
}

// Cells of the border that nothing passes and only explosions may break.
bool IsClosed(char letter) {
  switch (TileForLetter(letter)) {
    case TileKind::SteelWall:
    case TileKind::ExitClosed:
    case TileKind::BrickWall:
    case TileKind::MagicWallDormant:
    case TileKind::GrowingWallH:
    case TileKind::GrowingWallV: return true;
    default: return false;
  }
}

// Steel, and an exit set into the border as exits usually are: what a border
// should be made of.
bool IsProperBorder(char letter) {
  const TileKind kind = TileForLetter(letter);
  return kind == TileKind::SteelWall || kind == TileKind::ExitClosed;
}

void CheckBorderSide(const std::string& side, const std::vector<Cell>& cells, Report& report) {
  std::vector<Cell> open, breakable;
  for (const Cell& c : cells) {
    if (!IsClosed(c.letter)) {
      open.push_back(c);
    } else if (!IsProperBorder(c.letter)) {
      breakable.push_back(c);
    }
  }
  const auto more = [](const std::vector<Cell>& list) {
    return list.size() > 1 ? " and " + Plural(static_cast<int>(list.size()) - 1, "more cell") : std::string();
  };
  if (!open.empty()) {
    report.Error(open.front().line, "the border is open: the " + side + " has " + LetterName(open.front().letter) +
                                        " at " + At(open.front()) + more(open) +
                                        ", so things can leave the level: make the border steel wall (#)");
  } else if (!breakable.empty()) {
    report.Warning(breakable.front().line, "the " + side + " has " + LetterName(breakable.front().letter) + " at " +
                                               At(breakable.front()) + more(breakable) +
                                               ", which an explosion can break open: use steel wall (#)");
  }
}

// A level narrower than the minimum is filled up with steel on the right,
// a lower one at the bottom, so those sides need no wall of their own.
void CheckBorder(const MapView& map, Report& report) {
  const int width = map.width;
  const int height = map.Height();
  if (width == 0) return;
  const auto cellAt = [&](int x, int y) {
    return Cell{map.rows[static_cast<std::size_t>(y - 1)]->number, x, map.At(x, y)};
  };
  const auto rowCells = [&](int y) {
    std::vector<Cell> cells;
    for (int x = 1; x <= width; ++x) cells.push_back(cellAt(x, y));
    return cells;
  };
  const auto columnCells = [&](int x) {
    std::vector<Cell> cells;
    for (int y = 1; y <= height; ++y) cells.push_back(cellAt(x, y));
    return cells;
  };
  CheckBorderSide("top row", rowCells(1), report);
  if (height >= kMinLevelHeight) CheckBorderSide("bottom row", rowCells(height), report);
  CheckBorderSide("left column", columnCells(1), report);
  if (width >= kMinLevelWidth) CheckBorderSide("right column", columnCells(width), report);
}

void CheckPlayersAndExits(const Level& level, const Census& census, Report& report) {
  if (census.players.empty()) {
    report.Error(level.firstLine, "the level has no player: put one '*' into the map");
  } else if (census.players.size() > 1) {
    std::string where;
    for (std::size_t i = 0; i + 1 < census.players.size(); ++i) where += (i > 0 ? ", " : "") + At(census.players[i]);
    report.Error(census.players.front().line, Plural(static_cast<int>(census.players.size()), "player") +
                                                  ": the game steers only the last one (" + At(census.players.back()) +
                                                  "); the ones at " + where +
                                                  " stand in the way and die under a falling boulder: keep one '*'");
  }
  if (census.exits == 0) {
    report.Error(level.firstLine, "the level has no exit and cannot be completed: put an 'e' into the map");
  }
}

void CheckCrystals(const Level& level, const Census& census, Report& report) {
  int needed = 0;
  int countLine = level.firstLine;
  for (const LevelLine& line : level.lines) {
    if (line.kind != LineKind::Count) continue;
    needed = RoundToInt16(ReadLeadingNumber(line.text));  // the last one read counts
    countLine = line.number;
  }
  if (needed == 0) needed = census.crystals;
  if (needed == 0) {
    report.Warning(countLine,
                   "the level needs no crystals, so its exit opens as soon as it starts: add crystals "
                   "or a crystal count");
    return;
  }
  const int boulderCrystals = census.magicWalls > 0 ? census.boulders : 0;
  const int canYield = census.crystals + kCrystalsPerButterfly * census.butterflies + boulderCrystals;
  if (needed > canYield) {
    report.Error(countLine,
                 "the level asks for " + std::to_string(needed) + " crystals but can yield at most " +
                     std::to_string(canYield) + " (" + Plural(census.crystals, "crystal") + ", " +
                     std::to_string(kCrystalsPerButterfly) + " for each of " +
                     Plural(census.butterflies, "butterfly", "butterflies") + ", " + std::to_string(boulderCrystals) +
                     " from boulders through magic walls): lower the count to at most " + std::to_string(canYield));
  }
}

// Characters, not bytes: a hint is UTF-8 or Windows-1251.
int CharacterCount(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The lines a text takes when its words are wrapped at `width` characters.
int WrappedLines(const std::string& utf8, int width) {
  int lines = 0;
  int used = 0;
  std::istringstream words(utf8);
  for (std::string word; words >> word;) {
    const int length = CharacterCount(word);
    if (used > 0 && used + 1 + length <= width) {
      used += 1 + length;
    } else {
      ++lines;
      used = length;
    }
  }
  return lines;
}

void CheckHint(const Level& level, Report& report) {
  for (const LevelLine& line : level.lines) {
    if (line.kind != LineKind::Solution) continue;
    const std::string text = DecodeText(std::string_view(line.text).substr(1));
    const int lines = WrappedLines(text, kHintLineCharacters);
    if (lines > kHintLines) {
      report.Warning(line.number, "the hint takes about " + std::to_string(lines) +
                                      " lines of the solution box, which shows 7 and cuts off the rest: shorten it "
                                      "to " +
                                      std::to_string(kHintLines) + " lines of some " +
                                      std::to_string(kHintLineCharacters) + " characters");
    }
  }
}

void CheckMagicTime(const Level& level, const Census& census, Report& report) {
  for (const LevelLine& line : level.lines) {
    if (line.kind != LineKind::MagicTime) continue;
    if (census.magicWalls == 0) {
      report.Warning(line.number, "a magic-wall time on a level without magic walls: remove the line");
    } else if (ReadLeadingNumber(std::string_view(line.text).substr(1)) <= 0) {
      report.Warning(line.number,
                     "the magic walls would expire as soon as they wake: give a time in seconds "
                     "after the %");
    }
  }
}

std::vector<Finding> CheckLevel(Level& level) {
  Report report(level.number);
  if (level.lines.empty()) {
    report.Error(level.firstLine,
                 "an empty level: a blank line right after another one (or at the top of the "
                 "file) makes an all-steel level without a player and shifts the numbers of the "
                 "levels after it; remove the extra blank line");
    return std::move(report.findings());
  }
  ClassifyLines(level);
  CheckHeaderLines(level, report);
  const MapView map = CheckMapSize(level, report);
  if (map.rows.empty()) {
    report.Error(level.firstLine, "the level has no map rows: draw its map after the header lines");
    return std::move(report.findings());
  }
  const Census census = CheckLetters(map, report);
  CheckBorder(map, report);
  CheckPlayersAndExits(level, census, report);
  CheckCrystals(level, census, report);
  CheckHint(level, report);
  CheckMagicTime(level, census, report);
  std::stable_sort(report.findings().begin(), report.findings().end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return std::move(report.findings());
}

}  // namespace

PackReport CheckPackLines(const std::vector<std::string>& lines) {
  std::vector<Level> levels = SplitLevels(lines);
  PackReport report;
  report.levels = static_cast<int>(levels.size());
  if (levels.empty()) report.findings.push_back({1, true, "the pack holds no level"});
  for (Level& level : levels) {
    report.levelLines.push_back(level.firstLine);
    for (Finding& f : CheckLevel(level))
      report.findings.push_back({f.line, f.severity == Severity::Error, std::move(f.text)});
  }
  return report;
}

int CheckPack(const std::filesystem::path& pack, std::ostream& out, const LevelPlayer& play) {
  const std::string name = PathToUtf8(pack);
  RegularFileInput file(pack);
  if (!file.IsOpen()) {
    out << name << ": error: cannot read the pack: " << file.Reason() << '\n';
    return 2;
  }
  LineReader reader(file);
  std::vector<std::string> lines;
  for (std::string line; reader.Next(line);) lines.push_back(line);

  const PackReport report = CheckPackLines(lines);
  int errors = 0;
  int warnings = 0;
  for (const PackFinding& f : report.findings) {
    (f.isError ? errors : warnings) += 1;
    out << name << ':' << f.line << ": " << (f.isError ? "error" : "warning") << ": " << f.text << '\n';
  }
  for (int level = 1; play && level <= report.levels; ++level) {
    for (const PlayedFinding& f : play(level)) {
      warnings += f.isWarning;
      out << name << ':' << report.levelLines[static_cast<std::size_t>(level - 1)] << ": "
          << (f.isWarning ? "warning" : "note") << ": level " << level << ": " << f.text << '\n';
    }
  }
  out << name << ": " << Plural(report.levels, "level") << ", " << Plural(errors, "error") << ", "
      << Plural(warnings, "warning") << '\n';
  return errors > 0 ? 1 : 0;
}

}  // namespace quarzel::check

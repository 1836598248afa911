#pragma once

// A level pack as the editor holds it: every level's header lines and map
// rows, with the bytes each line had in the file, so that every line the
// author leaves as it was is written back byte for byte, whatever its length,
// encoding or line end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/messages.h"
#include "world/result.h"

namespace quarzel::editor {

// What the pack's readers and writers return. A failure's reason is a
// message, which the window shows in the editor's language and --convert
// in Russian.
template <typename T = std::monostate>
using PackResult = Result<T, MessageFailure>;

// A line as it stands in the file.
struct SourceLine {
  std::string bytes;  // the whole line, without its end
  std::string end;    // "\r\n", "\n", "\r", or empty for a last line without one
  bool operator==(const SourceLine&) const = default;
};

// Where a level's lines came from: what saving writes for each line that
// still reads as it did.
struct LevelSource {
  std::optional<SourceLine> comment;
  std::optional<SourceLine> count;
  std::optional<SourceLine> hint;
  std::optional<SourceLine> magicTime;
  std::vector<std::string> rowEnds;     // the line end of each row, in order
  std::optional<std::string> blankEnd;  // the end of the blank line after the level, if it had one
  bool operator==(const LevelSource&) const = default;
};

// One level. Texts are UTF-8, as the game reads them; map rows are the
// file's bytes, one per cell.
struct PackLevel {
  std::optional<std::string> comment;    // the first line's text after ";"
  std::optional<std::string> count;      // the crystal count line as written
  std::optional<std::string> hint;       // the solution line's text after "!"
  std::optional<std::string> magicTime;  // the magic-wall line's text after "%"
  std::vector<std::string> rows;
  LevelSource source;  // none for a level made in the editor

  // Two levels are alike when they read alike, wherever their lines came from.
  bool operator==(const PackLevel& other) const;
};

enum class TextEncoding { Cp1251, Utf8 };
enum class LineEnd { CrLf, Lf, Cr };

struct PackDocument {
  std::vector<PackLevel> levels;
  // How the file was written, for the lines the editor writes anew; a new
  // pack is Windows-1251 with CR LF.
  TextEncoding encoding = TextEncoding::Cp1251;
  LineEnd lineEnd = LineEnd::CrLf;
  bool byteOrderMark = false;

  bool operator==(const PackDocument&) const = default;
};

// The name a name line (";name=...") gives the level, if its comment is one.
std::optional<std::string> LevelName(const PackLevel& level);
// Makes the comment the name line of `name`; an empty name removes it.
void SetLevelName(PackLevel& level, const std::string& name);

// Reads a pack the way the game splits it: level n begins after the
// (n-1)-th blank line, and the header lines the loader takes at the top of a
// level (a comment, a count, a solution, a magic-wall time, each at most once
// and in this order) are its headers; every later line is a map row. A
// header is read as the game reads it, from the first bytes of its line that
// the game keeps.
PackDocument ParsePack(std::string_view bytes);

// The lines of the pack as text, without line ends: each level's header
// lines, its rows and one blank line after it. Texts stay UTF-8.
std::vector<std::string> PackLines(const PackDocument& pack);

// Where each line of PackLines comes from.
struct LineOrigin {
  int level = -1;  // index into levels; -1 for none
  int row = -1;    // index into the level's rows; -1 for a header or blank line
};
std::vector<LineOrigin> PackLineOrigins(const PackDocument& pack);

// The bytes of the file. A line that reads as it did is written as it was
// read, its line end included; a new or changed line gets the pack's line
// end, and a changed text the pack's encoding, or UTF-8 when Windows-1251
// has no form for it (the game reads each text as UTF-8 when it is valid
// UTF-8). A last level that had no blank line after it gets one, so that the
// level chooser lists it.
std::string SerializePack(const PackDocument& pack);

// Whether the game reads `bytes`, the pack's serialized form, back as the
// pack the editor shows; if not, which level and line it reads otherwise and
// why.
PackResult<> CheckReadsBack(const PackDocument& pack, std::string_view bytes);

}  // namespace quarzel::editor

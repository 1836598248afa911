#pragma once

// A level pack as the editor holds it: every level's header lines and map
// rows as they stand in the file, so that a pack opened and saved without an
// edit is written back as it was read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarzel::editor {

// One level. Texts are UTF-8; map rows are the file's bytes, one per cell.
struct PackLevel {
  std::optional<std::string> comment;    // the first line's text after ";"
  std::optional<std::string> count;      // the crystal count line as written
  std::optional<std::string> hint;       // the solution line's text after "!"
  std::optional<std::string> magicTime;  // the magic-wall line's text after "%"
  std::vector<std::string> rows;

  bool operator==(const PackLevel&) const = default;
};

enum class TextEncoding { Cp1251, Utf8 };
enum class LineEnd { CrLf, Lf };

struct PackDocument {
  std::vector<PackLevel> levels;
  // How the file was written; a new pack is Windows-1251 with CR LF.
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
// and in this order) are its headers; every later line is a map row.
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

// The bytes of the file: the pack's own encoding and line ends. A
// Windows-1251 pack becomes UTF-8 when one of its texts has no Windows-1251
// form, since the game reads each text as UTF-8 when it is valid UTF-8.
std::string SerializePack(const PackDocument& pack);

}  // namespace quarzel::editor

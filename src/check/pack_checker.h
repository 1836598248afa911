#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quarzel::check {

// What playing a level shows, told at the level's first line after what
// reading it showed: a warning, or a note that only informs.
struct PlayedFinding {
  bool isWarning = true;
  std::string text;  // without the "level N: " the report puts before it
};
// Plays level N of the pack and says what it saw.
using LevelPlayer = std::function<std::vector<PlayedFinding>(int level)>;

// Reads a level pack the way the game's loader does and reports, per level
// and with the file's line numbers, everything that would make a level
// misbehave: header lines read as map rows and map rows read as header lines,
// uneven or oversized maps, unknown letters, the player and exit count, an
// open border, a crystal count the level cannot meet; then, with a player,
// what playing each level shows. Each message reads "PACK:LINE: error: ...",
// "PACK:LINE: warning: ..." or "PACK:LINE: note: ..." and says what to
// change; a summary line ends the report. Returns 0 when no error was found
// (warnings allowed), 1 when one was, 2 when the pack cannot be read.
int CheckPack(const std::filesystem::path& pack, std::ostream& out, const LevelPlayer& play = {});

// One finding of the check, with the line it names (from 1).
struct PackFinding {
  int line = 0;
  bool isError = false;
  std::string text;  // "level N: ..."
};

struct PackReport {
  int levels = 0;
  std::vector<int> levelLines;        // the first line of each level
  std::vector<PackFinding> findings;  // in the order CheckPack prints them
};

// The findings of CheckPack for the lines of a pack (without line ends).
PackReport CheckPackLines(const std::vector<std::string>& lines);

}  // namespace quarzel::check

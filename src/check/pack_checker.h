#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quarzel::check {

// Reads a level pack the way the game's loader does and reports, per level
// and with the file's line numbers, everything that would make a level
// misbehave: header lines read as map rows and map rows read as header lines,
// uneven or oversized maps, unknown letters, the player and exit count, an
// open border, a crystal count the level cannot meet. Each message reads
// "PACK:LINE: error: ..." or "PACK:LINE: warning: ..." and says what to
// change; a summary line ends the report. Returns 0 when no error was found
// (warnings allowed), 1 when one was, 2 when the pack cannot be read.
int CheckPack(const std::filesystem::path& pack, std::ostream& out);

// One finding of the check, with the line it names (from 1).
struct PackFinding {
  int line = 0;
  bool isError = false;
  std::string text;  // "level N: ..."
};

struct PackReport {
  int levels = 0;
  std::vector<PackFinding> findings;  // in the order CheckPack prints them
};

// The findings of CheckPack for the lines of a pack (without line ends).
PackReport CheckPackLines(const std::vector<std::string>& lines);

}  // namespace quarzel::check

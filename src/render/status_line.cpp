#include "render/status_line.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "world/world_state.h"

namespace quarzel {
namespace {

// The digits of |value|, at least `width` of them, padded with zeros.
void AppendDigits(std::string& out, long long value, std::size_t width) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, std::llabs(value)).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  if (count < width) out.append(width - count, '0');
  out.append(digits, count);
}

// A number with its sign position (a blank or a minus) and a trailing blank.
void AppendSignedNumber(std::string& out, long long value) {
  out += value < 0 ? '-' : ' ';
  AppendDigits(out, value, 0);
  out += ' ';
}

// At least `width` digits, padded with zeros; a minus sign goes in front.
void AppendZeroPadded(std::string& out, long long value, std::size_t width) {
  if (value < 0) out += '-';
  AppendDigits(out, value, width);
}

}  // namespace

void BuildStatusLine(const WorldState& world, std::string& line) {
  line.assign("Level:");
  AppendSignedNumber(line, world.levelNumber);
  line += "         ";
  AppendZeroPadded(line, world.crystalsNeeded, 4);
  line += "    $";
  AppendZeroPadded(line, world.score, 5);
  line += "        ";
  AppendSignedNumber(line, world.lives);
}

std::string BuildStatusLine(const WorldState& world) {
  std::string line;
  BuildStatusLine(world, line);
  return line;
}

}  // namespace quarzel

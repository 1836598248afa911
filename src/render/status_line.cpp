#include "render/status_line.h"

#include <cstdlib>
#include <string>

#include "world/world_state.h"

namespace quarzel {
namespace {

// A number with its sign position (a blank or a minus) and a trailing blank.
std::string SignedNumber(long long value) {
  return (value < 0 ? "-" : " ") + std::to_string(std::llabs(value)) + " ";
}

// At least `width` digits, padded with zeros; a minus sign goes in front.
std::string ZeroPadded(long long value, std::size_t width) {
  std::string digits = std::to_string(std::llabs(value));
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return (value < 0 ? "-" : "") + digits;
}

}  // namespace

std::string BuildStatusLine(const WorldState& world) {
  return "Level:" + SignedNumber(world.levelNumber) + "         " + ZeroPadded(world.crystalsNeeded, 4) + "    $" +
         ZeroPadded(world.score, 5) + "        " + SignedNumber(world.lives);
}

}  // namespace quarzel

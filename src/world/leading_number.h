#pragma once

#include <cstdint>
#include <string_view>

namespace quarzel {

// The decimal number at the start of a line: leading blanks, an optional
// sign, digits, an optional point with digits and an optional exponent.
// Reading stops at the first character that cannot continue the number; a
// line that does not begin with a number is 0.
double ReadLeadingNumber(std::string_view line);

// Rounds to the nearest integer, a half to the even neighbour, and clamps the
// result to the signed 16-bit range.
std::int16_t RoundToInt16(double value);

}  // namespace quarzel

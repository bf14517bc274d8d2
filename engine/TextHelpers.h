#pragma once
// Small text and number helpers shared by the engine, the drop-file readers
// and the game. Texts are code page 437 byte strings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/LetterCase.h"

namespace engine {

std::string intToStr(std::int32_t n);
// The number the whole text spells; -1 if empty or any other character
// (a trailing blank included). Leading blanks, a sign, decimal digits or
// hexadecimal after "$", "x", "X" or "0x"; a signed 32-bit value. A number
// beyond 32 bits is malformed too.
std::int32_t strToIntOr(std::string_view text);
// The number spelled by the text up to its first offending character; 0
// when there is none. A digit that would overflow 32 bits is offending, so
// the value is that of the digits that fit.
std::int32_t strToIntLenient(std::string_view text);
// The same value, or nothing when the text does not start with a number.
std::optional<std::int32_t> leadingInt(std::string_view text);
// The same for a decimal real (no hexadecimal, no "nan" or "inf"). Never NaN
// or infinite: beyond a double's range the largest finite value (with its
// sign), too small to hold is 0.
double strToFloatLenient(std::string_view text);
// Digits of the integer part of x in base 2-16; "0" for x <= 0.
std::string toBaseDigits(int base, double x);
std::string addThousandsCommas(std::string_view digits);
std::string centerText(std::string_view text);
std::string repeatChar(char c, int count);
// count blanks (none for a count below 1).
std::string blanks(int count);
// The value of a hexadecimal digit in either case; -1 for any other byte.
int hexValue(char c);
std::string twoDigits(std::string_view digits);
// Today's date from the clock service as MM/DD/YY.
std::string dateString();

}  // namespace engine

#pragma once
// What every drop-file parser shares: the conversions from the file's texts
// into fields. Only the parsers use it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DosText.h"
#include "engine/DropFileFields.h"

namespace engine {

// Lines 1..count (index 0 is line 1); lines past the end are empty. A read
// error on the way is noted in fields.
std::vector<std::string> readDropLines(SourceText text, int count, DropFileFields& fields);

// A staged item of width N: the first N characters of the line.
std::string_view item(std::string_view line, std::size_t width);
// Stored into a 16-bit field: -1 becomes all bits set, as the strict
// conversion's "not a number" always has; a value beyond 16 bits is held at
// 65535 rather than wrapping to a small number.
std::uint16_t toU16(std::int32_t value);
// The port test: the fourth character of the line. "0" makes the session
// local; any other character is the port's digit (0 for a non-digit or a
// line too short to have one).
void takePortCharacter(std::string_view portLine, DropFileFields& fields);
// First name before the first blank, every other non-blank character into the
// last name. For PCBoard a NUL counts as a blank.
void splitName(std::string_view name, DropFileFields& fields, bool nulIsBlank = false);
// Security level as a plain number from 0 to 65535 (empty is 0; anything
// else counts as 0, with a warning).
void takeSecurityLevel(std::string_view text, DropFileFields& fields);
// Minutes left by strict number from line lineNumber (counted from 1). A
// value that is no usable time is noted in unusableMinutes instead.
void takeMinutesLeft(std::string_view text, int lineNumber, DropFileFields& fields);
// Minutes found by other means (seconds, a binary field): a negative value is
// no usable time, noted with where it stood; 0 is a real 0.
void takeMinutes(std::int32_t minutes, std::string_view where, DropFileFields& fields);
// The place of a line and its text as a note shows it: "line 9 ('-5')".
std::string linePlace(int lineNumber, std::string_view text);

}  // namespace engine

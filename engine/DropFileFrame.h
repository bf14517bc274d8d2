#pragma once
// What every drop-file reader shares: finding and opening the file in the
// drop-file directory, the start-up messages, and the conversions from the
// file's texts into session fields. Only the readers use it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DosTextFile.h"

struct DropFileFormat {
  std::string_view fileName;   // as looked up, in any letter case
  std::string_view shownName;  // as named in messages
  bool lfThenCr;               // messages end in LF CR (else CR LF)
  bool checksReadError;        // a read error ends the program
};

// Finds the format's file in dropPath and opens it, or writes the not-found
// or open message and ends the program.
void openDropFile(const DropFileFormat& format, DosTextFile& file);
// Closes it; for the formats that check, a read error ends the program.
void closeDropFile(const DropFileFormat& format, DosTextFile& file);
// Writes "\xFE " + text with the format's line end and ends the program.
[[noreturn]] void dropFileStop(const DropFileFormat& format, std::string_view text);

// Lines 1..count (index 0 is line 1); lines past the end are empty.
std::vector<std::string> readDropLines(DosTextFile& file, int count);

// A staged item of width N: the first N characters of the line.
std::string_view item(std::string_view line, std::size_t width);
// Stored into a 16-bit field: -1 becomes all bits set, as the strict
// conversion's "not a number" always has; a value beyond 16 bits is held at
// 65535 rather than wrapping to a small number.
std::uint16_t toU16(std::int32_t value);
// The port test: the fourth character of the line. "0" makes the session
// local; any other character is the port's digit (0 for a non-digit or a
// line too short to have one).
void applyPortCharacter(std::string_view portLine);
// First name before the first blank, every other non-blank character into the
// last name. For PCBoard a NUL counts as a blank.
void splitName(std::string_view name, bool nulIsBlank = false);
// Security level as a plain number from 0 to 65535 (empty is 0; anything
// else counts as 0, with a warning) and minutes left by strict number.
void setSecurityLevel(std::string_view text);
void setMinutesLeft(std::string_view text);

// The DORINFO file names tried for a node, the first found being read.
std::vector<std::string> dorinfoNames(std::uint16_t node);

void readDoorSys();
void readDoor32Sys();
void readDorinfo();
void readChainTxt();
void readTribbsSys();
void readSfDoorsDat();
void readPcBoard12();
void readPcBoard14();

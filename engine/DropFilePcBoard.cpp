// PCBOARD.SYS, binary: the version 12 record of 160 bytes and the version 14
// layout. Offsets count from 0.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/DropFileFrame.h"
#include "engine/MbfSingle.h"
#include "engine/Session.h"

namespace {

constexpr DropFileFormat kFormat{"pcboard.sys", "PCBOARD.SYS", false, false};
constexpr std::size_t kRecordSize = 160;

std::string_view field(const unsigned char* record, std::size_t offset, std::size_t size) {
  return {reinterpret_cast<const char*>(record) + offset, size};
}

double wholePart(const unsigned char* record, std::size_t offset) {
  return std::trunc(mbfSingleToDouble(record + offset));
}

// Blanks and NULs off both ends, keeping at least one character; a lone NUL
// left over reads as the blank that marks a field as not set.
std::string trimPadded(std::string_view text) {
  auto pad = [](char c) { return c == ' ' || c == '\0'; };
  while (text.size() > 1 && pad(text.front())) text.remove_prefix(1);
  while (text.size() > 1 && pad(text.back())) text.remove_suffix(1);
  if (text.size() == 1 && text[0] == '\0') return " ";
  return std::string(text);
}

void readRecord(unsigned char (&record)[kRecordSize]) {
  DosTextFile file;
  openDropFile(kFormat, file);
  // A short file leaves the rest of the record zero.
  file.readBlock(record, kRecordSize);
  closeDropFile(kFormat, file);
}

}  // namespace

void readPcBoard12() {
  unsigned char record[kRecordSize];
  readRecord(record);

  const std::string_view name = field(record, 14, 25);
  splitName(name, true);
  Session.user.userName = name;
  Session.engine.ansi = record[57] == '0';
  // Seconds: the limit less the time already used, as whole minutes rounded
  // half to even. A result below zero means no time rather than wrapping
  // round to a full 255 minutes.
  double used = wholePart(record, 84) - wholePart(record, 76);
  double minutes = (wholePart(record, 80) - used) / 60.0;
  double rounded = std::floor(minutes);
  double rest = minutes - rounded;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (!(rounded > 0.0)) rounded = 0.0;
  if (rounded > 255.0) rounded = 255.0;
  Session.door.minutesAllowed = static_cast<std::uint16_t>(rounded);
  Session.user.securityLevel = 50;
}

// The version 14 file is a 128-byte block. The full name, the minutes left
// and the port character lie past it, at 108, 136 and 154 of the reader's
// 160-byte record; they are read when the file holds them and are otherwise
// zero, and the first name then stands in for the user name.
void readPcBoard14() {
  unsigned char record[kRecordSize];
  readRecord(record);

  Session.engine.ansi = record[14] == 'Y';
  Session.user.firstName = trimPadded(field(record, 32, 15));
  std::string fullName = trimPadded(field(record, 108, 25));
  std::string lastName;
  std::size_t blank = fullName.find_first_of(std::string_view(" \0", 2));
  if (blank != std::string::npos) lastName = trimPadded(std::string_view(fullName).substr(blank));
  if (lastName == " ") lastName.clear();
  Session.user.lastName = lastName;
  Session.user.userName = fullName == " " ? Session.user.firstName.str() : fullName;

  std::int32_t minutes = static_cast<std::int32_t>(static_cast<std::uint32_t>(record[136]) |
                                                   static_cast<std::uint32_t>(record[137]) << 8 |
                                                   static_cast<std::uint32_t>(record[138]) << 16 |
                                                   static_cast<std::uint32_t>(record[139]) << 24);
  Session.door.minutesAllowed = minutes < 0 ? 0 : toU16(minutes);
  char port[5] = {'C', 'O', 'M', static_cast<char>(record[154]), '\0'};
  applyPortCharacter(std::string_view(port, 4));
  Session.user.securityLevel = 50;
}

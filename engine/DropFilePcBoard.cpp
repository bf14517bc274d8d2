// PCBOARD.SYS, binary: the version 12 record of 160 bytes and the version 14
// layout. Offsets count from 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/MbfSingle.h"

namespace engine {

namespace {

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

// The number of bytes the file held, up to the record's size.
std::size_t readRecord(SourceText text, unsigned char (&record)[kRecordSize], DropFileFields& fields) {
  DosLines reader(text);
  // A short file leaves the rest of the record zero.
  const std::size_t got = reader.readBlock(record, kRecordSize);
  fields.readError = reader.failed();
  return got;
}

std::int32_t littleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  if (count == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

// The user name is the full name when there is one, else the first name;
// the last name is what follows the full name's first blank.
void takeNames(std::string_view firstNameField, std::string_view fullNameField, DropFileFields& fields) {
  const std::string firstName = trimPadded(firstNameField);
  fields.firstName = firstName;
  std::string fullName = trimPadded(fullNameField);
  std::string lastName;
  std::size_t blank = fullName.find_first_of(std::string_view(" \0", 2));
  if (blank != std::string::npos) lastName = trimPadded(std::string_view(fullName).substr(blank));
  if (lastName == " ") lastName.clear();
  fields.lastName = lastName;
  fields.userName = fullName == " " ? firstName : fullName;
}

// Where a binary field stood, for the note: "bytes 109-110 (-5)", or the
// file too short to hold them.
std::string bytePlace(std::size_t offset, std::size_t size, std::size_t got, double value) {
  if (got < offset + size) return "is " + std::to_string(got) + " bytes, too short to hold the minutes, and";
  return "bytes " + std::to_string(offset) + "-" + std::to_string(offset + size - 1) + " (" +
         std::to_string(static_cast<long long>(value)) + ")";
}

void takeMinutesAt(const unsigned char* record, std::size_t offset, int size, std::size_t got, DropFileFields& fields) {
  const std::int32_t minutes = got < offset + static_cast<std::size_t>(size) ? -1 : littleEndian(record + offset, size);
  takeMinutes(minutes, bytePlace(offset, static_cast<std::size_t>(size), got, minutes), fields);
}

void takePort(unsigned char port, DropFileFields& fields) {
  char line[5] = {'C', 'O', 'M', static_cast<char>(port), '\0'};
  takePortCharacter(std::string_view(line, 4), fields);
}

}  // namespace

DropFileFields parsePcBoard12(SourceText text) {
  DropFileFields f;
  unsigned char record[kRecordSize];
  const std::size_t got = readRecord(text, record, f);

  const std::string_view name = field(record, 14, 25);
  splitName(name, f, true);
  f.userName = name;
  f.ansi = record[57] == '0';
  // Seconds: the limit less the time already used, as whole minutes rounded
  // half to even, at most 255. Below zero, or not a number, is no time
  // rather than a wrap round to a full 255 minutes.
  double used = wholePart(record, 84) - wholePart(record, 76);
  double minutes = (wholePart(record, 80) - used) / 60.0;
  double rounded = std::floor(minutes);
  double rest = minutes - rounded;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded > 255.0) rounded = 255.0;
  const bool held = got >= 88 && rounded >= 0.0;
  const double shown = std::isfinite(rounded) ? std::max(rounded, -1e9) : -1.0;
  takeMinutes(held ? static_cast<std::int32_t>(rounded) : -1, bytePlace(76, 12, got, shown), f);
  f.securityLevel = 50;
  return f;
}

// The file PCBoard 14 writes is one 128-byte block holding every field the
// door needs: graphics at 11, first name at 25, full name at 84, minutes
// left (16 bits) at 109, the port at 125. A file of 160 bytes or more is the
// record this reader has always taken, with the graphics flag at 14, the
// first name at 32 and the full name, minutes (32 bits) and port character
// at 108, 136 and 154.
DropFileFields parsePcBoard14(SourceText text) {
  DropFileFields f;
  unsigned char record[kRecordSize];
  const std::size_t got = readRecord(text, record, f);
  if (got < kRecordSize) {
    f.ansi = record[11] == 'Y';
    takeNames(field(record, 25, 15), field(record, 84, 25), f);
    takeMinutesAt(record, 109, 2, got, f);
    // Written as a digit or as the number itself; 0 is no port, a local call.
    takePort(record[125] <= 9 ? static_cast<unsigned char>('0' + record[125]) : record[125], f);
  } else {
    f.ansi = record[14] == 'Y';
    takeNames(field(record, 32, 15), field(record, 108, 25), f);
    takeMinutesAt(record, 136, 4, got, f);
    takePort(record[154], f);
  }
  f.securityLevel = 50;
  return f;
}

}  // namespace engine

#include "engine/DropFileFrame.h"

#include "engine/TextHelpers.h"

namespace engine {

std::vector<std::string> readDropLines(SourceText text, int count, DropFileFields& fields) {
  DosLines reader(text);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(reader.readLine());
  fields.readError = reader.failed();
  return lines;
}

std::string_view item(std::string_view line, std::size_t width) { return line.substr(0, width); }

std::uint16_t toU16(std::int32_t value) {
  if (value > 0xFFFF) return 0xFFFF;
  return static_cast<std::uint16_t>(value);
}

void takePortCharacter(std::string_view portLine, DropFileFields& fields) {
  char c = portLine.size() >= 4 ? portLine[3] : '\0';
  if (c == '0')
    fields.local = true;
  else
    fields.commPort = c >= '1' && c <= '9' ? static_cast<std::uint16_t>(c - '0') : 0;
}

void splitName(std::string_view name, DropFileFields& fields, bool nulIsBlank) {
  auto blank = [nulIsBlank](char c) { return c == ' ' || (nulIsBlank && c == '\0'); };
  std::string first, last;
  std::size_t i = 0;
  while (i < name.size() && !blank(name[i])) first.push_back(name[i++]);
  for (; i < name.size(); ++i)
    if (!blank(name[i])) last.push_back(name[i]);
  fields.firstName = first;
  fields.lastName = last;
}

void takeSecurityLevel(std::string_view text, DropFileFields& fields) {
  std::string_view field = item(text, 10);
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  std::uint32_t level = 0;
  // A file cut short leaves the line empty: level 0, as it always was.
  bool number = field.size() <= 5;
  for (char c : field) {
    number = number && c >= '0' && c <= '9';
    if (number) level = level * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (number && level <= 0xFFFF) {
    fields.securityLevel = static_cast<std::uint16_t>(level);
    return;
  }
  // A level read as all bits set or held at the top would pass every level
  // test, the game's sysop menu included: what is no level grants nothing.
  fields.securityLevel = 0;
  fields.warnings.push_back("\xFE Security level '" + std::string(field) +
                            "' in the drop file is not a number from 0 to 65535; counted as 0.\r\n");
}

std::string linePlace(int lineNumber, std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 20)) shown += static_cast<unsigned char>(c) < 32 ? '?' : c;
  return "line " + std::to_string(lineNumber) + " ('" + shown + "')";
}

void takeMinutes(std::int32_t minutes, std::string_view where, DropFileFields& fields) {
  // Read as 16 bits, a negative count wrapped round to most of a day.
  if (minutes < 0)
    fields.unusableMinutes = std::string(where);
  else
    fields.minutesAllowed = toU16(minutes);
}

void takeMinutesLeft(std::string_view text, int lineNumber, DropFileFields& fields) {
  // Not a number is -1 here, as a negative count is: neither is a time.
  takeMinutes(strToIntOr(item(text, 10)), linePlace(lineNumber, text), fields);
}

}  // namespace engine

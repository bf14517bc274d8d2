#include "engine/DropFile.h"

#include <string>

#include "engine/CallerLine.h"
#include "engine/DropFileFrame.h"
#include "engine/FindFile.h"
#include "engine/LineEditor.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"
#include "engine/TextHelpers.h"

namespace {

struct Reader {
  std::string_view keyword;
  void (*read)();
};

constexpr Reader kReaders[] = {
    {"DOORSYS", readDoorSys},     {"DOOR32", readDoor32Sys},     {"DORINFO", readDorinfo},
    {"WWIV", readChainTxt},       {"TRIBBS", readTribbsSys},     {"SPITFIRE", readSfDoorsDat},
    {"PCBOARD12", readPcBoard12}, {"PCBOARD14", readPcBoard14},
};

// The name looked up and shown in messages: the one /D gave, else the
// format's own.
std::string_view lookedUpName(const DropFileFormat& format) {
  const std::string_view named = session().door.dropFileName.view();
  return named.empty() ? format.fileName : named;
}

std::string_view shownName(const DropFileFormat& format) {
  const std::string_view named = session().door.dropFileName.view();
  return named.empty() ? format.shownName : named;
}

}  // namespace

bool isDropFileType(std::string_view keyword) {
  for (const auto& r : kReaders)
    if (r.keyword == keyword) return true;
  return false;
}

void readDropFile() {
  for (const auto& r : kReaders)
    if (r.keyword == session().door.bbsType.view()) {
      // Asked first: a reader fills lineHandle() from the file.
      const bool lineNamed = callerLineOnCommandLine();
      r.read();
      if (lineNamed) letCommandLineNameTheLine();
      return;
    }
}

void dropFileStop(const DropFileFormat& format, std::string_view text) {
  std::string message = "\a\a\xFE";
  message += text;
  message += format.lfThenCr ? "\n\r" : "\r\n";
  startupMessage(message);
  exitProcess(0);
}

void openDropFile(const DropFileFormat& format, DosTextFile& file) {
  const std::string dir = session().door.dropPath.str();
  const std::string shown = dir + std::string(shownName(format));
  std::string path = findFileNoCase(dir, lookedUpName(format));
  if (path.empty()) dropFileStop(format, " ERROR: " + shown + " not found!");
  if (!file.open(path)) dropFileStop(format, " ERROR opening file:  " + shown + "!");
}

void closeDropFile(const DropFileFormat& format, DosTextFile& file) {
  bool failed = file.failed();
  file.close();
  if (failed && format.checksReadError)
    dropFileStop(format, " ERROR: Could not read from file: " + session().door.dropPath.str() + std::string(shownName(format)));
}

std::vector<std::string> readDropLines(DosTextFile& file, int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(file.readLine());
  return lines;
}

std::string_view item(std::string_view line, std::size_t width) { return line.substr(0, width); }

std::uint16_t toU16(std::int32_t value) {
  if (value > 0xFFFF) return 0xFFFF;
  return static_cast<std::uint16_t>(value);
}

void applyPortCharacter(std::string_view portLine) {
  char c = portLine.size() >= 4 ? portLine[3] : '\0';
  if (c == '0')
    session().engine.local = true;
  else
    session().door.commPort = c >= '1' && c <= '9' ? static_cast<std::uint16_t>(c - '0') : 0;
}

void splitName(std::string_view name, bool nulIsBlank) {
  auto blank = [nulIsBlank](char c) { return c == ' ' || (nulIsBlank && c == '\0'); };
  std::string first, last;
  std::size_t i = 0;
  while (i < name.size() && !blank(name[i])) first.push_back(name[i++]);
  for (; i < name.size(); ++i)
    if (!blank(name[i])) last.push_back(name[i]);
  session().user.firstName = first;
  session().user.lastName = last;
}

void setSecurityLevel(std::string_view text) {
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
    session().user.securityLevel = static_cast<std::uint16_t>(level);
    return;
  }
  // A level read as all bits set or held at the top would pass every level
  // test, the game's sysop menu included: what is no level grants nothing.
  session().user.securityLevel = 0;
  startupMessage("\xFE Security level '" + std::string(field) +
                 "' in the drop file is not a number from 0 to 65535; counted as 0.\r\n");
}

void setMinutesLeft(std::string_view text) { session().door.minutesAllowed = toU16(strToIntOr(item(text, 10))); }

#include "engine/ConfigFiles.h"

#include <string>

#include "engine/DirectoryText.h"
#include "engine/DosTextFile.h"
#include "engine/DropFile.h"
#include "engine/FindFile.h"
#include "engine/LineEditor.h"
#include "engine/NamedDropFile.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"
#include "engine/TextHelpers.h"

namespace {

// Blanks a sysop may leave after a number are not part of it.
std::string_view trimTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::uint8_t colourOr(std::string_view line, int highest) {
  std::int32_t value = strToIntOr(trimTrailingBlanks(line));
  // A value that is not a colour keeps 0, which start-up turns into the default.
  return value >= 0 && value <= highest ? static_cast<std::uint8_t>(value) : 0;
}

}  // namespace

void readConfigFile() {
  if (!nodeConfigInUse()) {
    readDropFile();
    // No node.cfg: a telnet node unless the drop file says serial.
    if (!session().engine.serialLine) session().engine.telnet = true;
    return;
  }
  // With /D, node.cfg gives all but lines 1 and 2: the drop file is /D's.
  const bool named = dropFileNamed();
  const std::string name = session().engine.configFile.str();
  DosTextFile file;
  std::string path = findPathNoCase(name);
  if (path.empty() || !file.open(path)) {
    startupMessage("\a\a\xFE ERROR: Unable to open file '" + name + "'!\n\r");
    exitProcess(0);
  }
  std::string line[7];
  for (auto& l : line) l = file.readLine();
  bool failed = file.failed();
  file.close();
  if (failed) {
    startupMessage("\a\a\xFE Error in configuration file '" + name + "'!\n\r");
    startupWaitKey();
  }

  const std::string dropPath = asDirectory(line[1]);
  const std::string doorDir = asDirectory(line[5]);
  if (!named)
    stopIfLongerThanItsField("The drop file folder in '" + name + "'", dropPath, session().door.dropPath.capacity());
  stopIfLongerThanItsField("The door folder in '" + name + "'", doorDir, session().door.doorDir.capacity());
  if (!named) {
    session().door.bbsType = line[0];
    session().door.dropPath = dropPath;
  }
  session().door.bbsName = line[2];
  session().door.sysopName = line[3];
  const std::string lineKind = upperCase(line[4]);
  if (lineKind == "TELNET")
    session().engine.telnet = true;
  else if (lineKind == "RAW")
    session().engine.telnet = session().engine.rawSocket = true;
  else
    session().door.lockedBaud = strToIntOr(line[4]);
  session().door.doorDir = doorDir;
  // Line 7 is ours: the BBS's nodes that callers reach by SSH or a web
  // terminal say UTF8 there. Anything else leaves the switch as it was.
  if (upperCase(trimTrailingBlanks(line[6])) == "UTF8") session().engine.utf8 = true;

  if (!named && !isDropFileType(session().door.bbsType.view())) {
    startupMessage("\a\a\xFE Error in configuration--invalid BBS type '" + session().door.bbsType.str() + "'!\n\r");
    exitProcess(0);
  }
  readDropFile();
}

void readStatusSettings(std::string_view fileName, int defaultBack) {
  DosTextFile file;
  std::string path = findPathNoCase(fileName);
  if (path.empty() || !file.open(path)) {
    session().engine.statusFore = 15;
    session().engine.statusBack = static_cast<std::uint8_t>(defaultBack);
    session().engine.statusStyle = 0;
    return;
  }
  std::string style = upperCase(file.readLine().substr(0, 11));
  std::string fore = file.readLine();
  std::string back = file.readLine();
  file.close();

  if (style == "ISA")
    session().engine.statusStyle = 1;
  else if (style == "TRI")
    session().engine.statusStyle = 2;
  else if (style == "RA")
    session().engine.statusStyle = 3;
  else
    session().engine.statusStyle = 0;
  session().engine.statusFore = colourOr(fore, 31);
  session().engine.statusBack = colourOr(back, 7);
}

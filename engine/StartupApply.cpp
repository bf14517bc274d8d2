#include "engine/StartupApply.h"

#include <cstdlib>
#include <string>

#include "console/LocalConsole.h"
#include "engine/BbsDevStart.h"
#include "engine/CallerLine.h"
#include "engine/DoorContext.h"
#include "engine/DosTextFile.h"
#include "engine/FindFile.h"
#include "engine/LocalLineInput.h"
#include "engine/NamedDropFile.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/StartupMessage.h"
#include "engine/SysopTerminal.h"

namespace {

template <class Field, class Value>
void take(Field& field, const std::optional<Value>& value) {
  if (value) field = *value;
}

bool unset(const PString<20>& name) { return name.isBlank() || name.view().empty(); }

}  // namespace

void applyCommandLine(const CommandLineSettings& s) {
  DoorInfo& door = session().door;
  EngineState& engine = session().engine;
  if (s.noArguments) {
    engine.local = true;
    return;
  }
  take(engine.debugLevel, s.debugLevel);
  if (s.configFile) {
    engine.configFile = *s.configFile;
    engine.configGiven = true;
  }
  take(door.dropPath, s.dropPath);
  take(door.dropFileName, s.dropFileName);
  take(door.bbsType, s.bbsType);
  take(lineHandle(), s.lineHandle);
  take(door.node, s.node);
  take(session().user.securityLevel, s.securityLevel);
  take(door.minutesOverride, s.minutesOverride);
  take(engine.connectPort, s.connectPort);
  if (s.igm) engine.igmMode = true;
  if (s.local) engine.local = true;
  if (s.maintenance) engine.maintenance = true;
  if (s.telnet) engine.telnet = true;
  if (s.rawSocket) engine.rawSocket = true;
  if (s.utf8) engine.utf8 = true;
  if (s.utf8Keys) engine.utf8Keys = true;

  for (const auto& shown : s.configFilesShown) {
    // The sysop debugging at the console must see it to press the key.
    if (!shown.afterStdio) showSysopTerminal();
    doorContext().console.writeText("Config file is " + shown.name + "\r\n");
    waitForLocalKey();
  }
  // Only now: with the caller on standard I/O the console stays off the
  // terminal, and /C before /I still shows its name there.
  if (s.stdio) engine.stdio = true;
  if (s.help) {
    engine.local = true;
    showCommandLineHelp();
  }
  if (!s.problem.empty()) startupStop(s.problem);
}

void applyNodeConfig(const NodeConfig& config, std::string_view fileName, bool named) {
  DoorInfo& door = session().door;
  EngineState& engine = session().engine;
  const std::string name(fileName);
  if (config.readError) {
    startupMessage("\a\a\xFE Error in configuration file '" + name + "'!\n\r");
    startupWaitKey();
  }
  if (!named)
    stopIfLongerThanItsField("The drop file folder in '" + name + "'", config.dropPath, door.dropPath.capacity());
  stopIfLongerThanItsField("The door folder in '" + name + "'", config.doorDir, door.doorDir.capacity());
  // With /D, node.cfg gives all but lines 1 and 2: the drop file is /D's.
  if (!named) {
    door.bbsType = config.bbsType;
    door.dropPath = config.dropPath;
  }
  door.bbsName = config.bbsName;
  door.sysopName = config.sysopName;
  if (config.telnet) engine.telnet = true;
  if (config.rawSocket) engine.rawSocket = true;
  if (!config.telnet) door.lockedBaud = config.lockedBaud;
  door.doorDir = config.doorDir;
  // Anything but UTF8 on line 7 leaves the switch as it was.
  if (config.utf8) engine.utf8 = true;

  if (!named && !isDropFileType(door.bbsType.view()))
    startupStop("\a\a\xFE Error in configuration--invalid BBS type '" + door.bbsType.str() + "'!\n\r");
}

void applyDropFile(const DropFileFormat& format, const DropFileFields& f, bool lineNamed) {
  DoorInfo& door = session().door;
  UserInfo& user = session().user;
  EngineState& engine = session().engine;
  // A field the door cannot use, or BBSDEV.DRP's lines that name no way to
  // the caller: a stop naming the file and the line.
  auto stopOnLine = [&](const std::string& text) {
    const std::string name = door.dropFileName.view().empty() ? std::string(format.shownName) : door.dropFileName.str();
    startupStop(dropFileStopMessage(format, " ERROR: " + door.dropPath.str() + name + " " + text + "!"));
  };
  if (!f.stop.empty()) stopOnLine(f.stop);
  if (f.commType) {
    const std::string stop = takeDoor32Line(*f.commType, f.handle.value_or(""), lineNamed);
    if (!stop.empty()) startupStop(dropFileStopMessage(format, stop));
  }
  take(door.baudRate, f.baudRate);
  take(door.bbsName, f.bbsName);
  take(door.sysopName, f.sysopName);
  // For a node with no node.cfg naming one.
  if (f.sysopNameIfNone && unset(door.sysopName)) door.sysopName = *f.sysopNameIfNone;
  take(user.userName, f.userName);
  take(user.firstName, f.firstName);
  take(user.lastName, f.lastName);
  take(user.alias, f.alias);
  take(user.location, f.location);
  take(user.securityLevel, f.securityLevel);
  take(door.minutesAllowed, f.minutesAllowed);
  take(door.node, f.node);
  take(door.commPort, f.commPort);
  take(engine.ansi, f.ansi);
  take(engine.avatar, f.avatar);
  take(engine.rip, f.rip);
  take(engine.local, f.local);
  if (f.bbsDev) {
    const std::string stop = takeBbsDevFields(*f.bbsDev, lineNamed);
    if (!stop.empty()) stopOnLine(stop);
  }
  for (const std::string& warning : f.warnings) startupMessage(warning);
  if (f.commType) {
    const std::string stop = door32HandleProblem(lineNamed);
    if (!stop.empty()) startupStop(dropFileStopMessage(format, stop));
  }
  if (f.unusableMinutes) {
    // Ending the caller's visit over a damaged field would be worse than
    // the usual allowance: the sysop is told and the session goes on.
    door.minutesAllowed = kDoorMinutes;
    const std::string used = door.minutesOverride != 0 ? "/Z's " + std::to_string(door.minutesOverride)
                                                       : "the door's " + std::to_string(kDoorMinutes);
    startupMessage("\xFE " + *f.unusableMinutes + " gives no usable time; " + used + " minutes are used.\r\n");
  }
  if (lineNamed) letCommandLineNameTheLine();
}

void applyStatusSettings(const StatusSettings& settings) {
  session().engine.statusStyle = settings.style;
  session().engine.statusFore = settings.fore;
  session().engine.statusBack = settings.back;
}

void parseCommandLine() {
  CommandLineSettings settings = parseCommandLineArguments(commandLineArguments());
  takeBbsDevVariable(settings, std::getenv("BBSDEV_DRP"));
  applyCommandLine(settings);
}

void readDropFile() {
  const DoorInfo& door = session().door;
  const DropFileFormat* format = dropFileFormat(door.bbsType.view());
  if (!format) return;
  // Asked first: DOOR32.SYS fills lineHandle() from the file.
  const bool lineNamed = callerLineOnCommandLine();
  const DropFileRead read = readDropFileIn(*format, {door.dropPath.str(), door.dropFileName.str(), door.node});
  if (!read.stop.empty()) startupStop(read.stop);
  applyDropFile(*format, read.fields, lineNamed);
}

void readConfigFile() {
  if (!nodeConfigInUse()) {
    readDropFile();
    // No node.cfg: a telnet node unless the drop file says serial.
    if (!session().engine.serialLine) session().engine.telnet = true;
    return;
  }
  const std::string name = session().engine.configFile.str();
  const std::string path = findPathNoCase(name);
  FileText file;
  if (path.empty() || !readTextFile(path, file)) startupStop("\a\a\xFE ERROR: Unable to open file '" + name + "'!\n\r");
  applyNodeConfig(parseNodeConfig(file.source()), name, dropFileNamed());
  readDropFile();
}

void readStatusSettings(std::string_view fileName, int defaultBack) {
  const std::string path = findPathNoCase(fileName);
  FileText file;
  if (path.empty() || !readTextFile(path, file))
    applyStatusSettings(defaultStatusSettings(defaultBack));
  else
    applyStatusSettings(parseStatusSettings(file.source()));
}

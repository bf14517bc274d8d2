/*
 * Folds each start-up source into a StartPlan: command-line settings, node.cfg, drop-file fields
 * and status settings. readConfigFile reads node.cfg, then the drop file, and the later source
 * overwrites names the earlier one set. Each step writes record fields, names the line kind
 * through nameLineKind, adds notes or sets the stop. Because stopStart replaces any earlier stop,
 * the last stop set is the one shown.
 */
#include "engine/StartupApply.h"

#include <string>

#include "engine/BbsDevStart.h"
#include "engine/Door32Line.h"
#include "engine/NamedDropFile.h"
#include "engine/SessionDefaults.h"
#include "engine/StartupMessage.h"

namespace engine {

namespace {

// Only a value that is present is copied, so a field a source left out keeps what an earlier
// source gave.
template <class Field, class Value>
void take(Field& field, const std::optional<Value>& value) {
  if (value) field = *value;
}

// A name counts as unset when it is blank or empty.
bool unset(const PString<20>& name) { return name.isBlank() || name.view().empty(); }

// Shown as a start-up message, not on the console alone, and without putting the screen on the
// terminal first.
void note(StartPlan& plan, std::string text, bool waitKey = false) {
  plan.notes.push_back({std::move(text), false, false, waitKey});
}

// False after it stopped the start.
bool fitsItsField(StartPlan& plan, std::string_view what, std::string_view path, std::size_t fieldSize) {
  // longerThanItsField gives an empty message when the path fits fieldSize.
  std::string message = longerThanItsField(what, path, fieldSize);
  if (message.empty()) return true;
  stopStart(plan, std::move(message));
  return false;
}

}  // namespace

void applyCommandLine(StartPlan& plan, const CommandLineSettings& s) {
  DoorInfo& door = plan.record.door;
  EngineState& engine = plan.record.engine;
  CallerLine& line = plan.record.line;
  // With no arguments at all, the session is local and every other setting is left as it was.
  if (s.noArguments) {
    nameLineKind(plan, CallerLineKind::Local);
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
  take(line.handle, s.lineHandle);
  take(door.node, s.node);
  take(plan.record.user.securityLevel, s.securityLevel);
  take(door.minutesOverride, s.minutesOverride);
  take(line.port, s.connectPort);
  // Any non-zero port, whether from /P or already in the record, names a connect-back line.
  if (line.port != 0) nameLineKind(plan, CallerLineKind::ConnectBack);
  if (s.igm) engine.igmMode = true;
  if (s.local) nameLineKind(plan, CallerLineKind::Local);
  if (s.maintenance) engine.maintenance = true;
  if (s.telnet) nameLineKind(plan, CallerLineKind::Telnet);
  if (s.rawSocket) nameLineKind(plan, CallerLineKind::RawSocket);
  if (s.utf8) engine.utf8 = true;
  if (s.utf8Keys) engine.utf8Keys = true;

  // The sysop debugging at the console must see each name to press the key;
  // with the caller on standard I/O (/I before /C) the console stays off the
  // terminal.
  for (const auto& shown : s.configFilesShown)
    plan.notes.push_back({"Config file is " + shown.name + "\r\n", true, !shown.afterStdio, true});
  if (s.stdio) nameLineKind(plan, CallerLineKind::Stdio);
  // Kept for applyDropFile, so that a drop file saying "local" cannot override a line the command
  // line named.
  line.namedOnCommandLine = s.stdio || line.port != 0 || line.handle != 0;
  // Help is named Local so the list reaches the local screen. Any problem with the arguments is
  // then never reported.
  if (s.help) {
    nameLineKind(plan, CallerLineKind::Local);
    plan.stop = StartStop{{}, 0, true};
    return;
  }
  if (!s.problem.empty()) stopStart(plan, s.problem);
}

// named is true when the drop file came from /D, in which case node.cfg's drop-file lines are
// neither checked nor used.
void applyNodeConfig(StartPlan& plan, const NodeConfig& config, std::string_view fileName, bool named) {
  DoorInfo& door = plan.record.door;
  EngineState& engine = plan.record.engine;
  const std::string name(fileName);
  // A read error is only a note that waits for a key; start-up carries on with whatever was
  // parsed.
  if (config.readError) note(plan, "\a\a\xFE Error in configuration file '" + name + "'!\n\r", true);
  // Both checks come before any copy, so a stop leaves every door field as it was.
  if (!named && !fitsItsField(plan, "The drop file folder in '" + name + "'", config.dropPath, door.dropPath.capacity()))
    return;
  if (!fitsItsField(plan, "The door folder in '" + name + "'", config.doorDir, door.doorDir.capacity())) return;
  // With /D, node.cfg gives all but lines 1 and 2: the drop file is /D's.
  if (!named) {
    door.bbsType = config.bbsType;
    door.dropPath = config.dropPath;
  }
  door.bbsName = config.bbsName;
  door.sysopName = config.sysopName;
  if (config.telnet) nameLineKind(plan, CallerLineKind::Telnet);
  if (config.rawSocket) nameLineKind(plan, CallerLineKind::RawSocket);
  // The locked baud rate is copied only for a line that is not telnet; otherwise the earlier value
  // stays.
  if (!config.telnet) door.lockedBaud = config.lockedBaud;
  door.doorDir = config.doorDir;
  // Anything but UTF8 on line 7 leaves the switch as it was.
  if (config.utf8) engine.utf8 = true;

  // Checked only when node.cfg supplied the type; with /D, the type is left unchecked here.
  if (!named && !isDropFileType(door.bbsType.view()))
    stopStart(plan, "\a\a\xFE Error in configuration--invalid BBS type '" + door.bbsType.str() + "'!\n\r");
}

void applyDropFile(StartPlan& plan, const DropFileFormat& format, const DropFileFields& f, StartSources& sources) {
  DoorInfo& door = plan.record.door;
  UserInfo& user = plan.record.user;
  EngineState& engine = plan.record.engine;
  // A field the door cannot use, or BBSDEV.DRP's lines that name no way to
  // the caller: a stop naming the file and the line.
  auto stopOnLine = [&](const std::string& text) {
    // Falls back to the format's usual file name when none was given.
    const std::string name = door.dropFileName.view().empty() ? std::string(format.shownName) : door.dropFileName.str();
    stopStart(plan, dropFileStopMessage(format, " ERROR: " + door.dropPath.str() + name + " " + text + "!"));
  };
  if (!f.stop.empty()) return stopOnLine(f.stop);
  if (f.commType) {
    // The door32 line is taken before the other fields, so its stop comes before anything is
    // copied.
    const std::string stop = takeDoor32Line(plan, *f.commType, f.handle.value_or(""), sources);
    if (!stop.empty()) return stopStart(plan, dropFileStopMessage(format, stop));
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
  // A session the drop file calls local is remote when the command line
  // named the line.
  if (f.local.value_or(false) && !plan.record.line.namedOnCommandLine) nameLineKind(plan, CallerLineKind::Local);
  if (f.bbsDev) {
    const std::string stop = takeBbsDevFields(plan, *f.bbsDev, sources);
    if (!stop.empty()) return stopOnLine(stop);
  }
  // Warnings are noted even if the handle check below then stops start-up.
  for (const std::string& warning : f.warnings) note(plan, warning);
  if (f.commType) {
    const std::string stop = door32HandleProblem(plan, sources);
    if (!stop.empty()) return stopStart(plan, dropFileStopMessage(format, stop));
  }
  if (f.unusableMinutes) {
    // Ending the caller's visit over a damaged field would be worse than
    // the usual allowance: the sysop is told and the session goes on.
    door.minutesAllowed = kDoorMinutes;
    const std::string used = door.minutesOverride != 0 ? "/Z's " + std::to_string(door.minutesOverride)
                                                       : "the door's " + std::to_string(kDoorMinutes);
    note(plan, "\xFE " + *f.unusableMinutes + " gives no usable time; " + used + " minutes are used.\r\n");
  }
}

void applyStatusSettings(StartPlan& plan, const StatusSettings& settings) {
  plan.record.engine.statusStyle = settings.style;
  plan.record.engine.statusFore = settings.fore;
  plan.record.engine.statusBack = settings.back;
}

void readDropFile(StartPlan& plan, StartSources& sources) {
  const DoorInfo& door = plan.record.door;
  const DropFileFormat* format = dropFileFormat(door.bbsType.view());
  // An unknown BBS type reads nothing and sets no stop here.
  if (!format) return;
  const DropFileRead read = sources.readDropFile(*format, {door.dropPath.str(), door.dropFileName.str(), door.node});
  if (!read.stop.empty()) return stopStart(plan, read.stop);
  applyDropFile(plan, *format, read.fields, sources);
}

void readConfigFile(StartPlan& plan, StartSources& sources) {
  if (!nodeConfigInUse(plan.record)) {
    readDropFile(plan, sources);
    // No node.cfg: a telnet node unless the drop file says serial.
    if (!plan.record.engine.serialLine) nameLineKind(plan, CallerLineKind::Telnet);
    return;
  }
  const std::string name = plan.record.engine.configFile.str();
  const std::optional<FileText> file = sources.readFile(name);
  if (!file) return stopStart(plan, "\a\a\xFE ERROR: Unable to open file '" + name + "'!\n\r");
  applyNodeConfig(plan, parseNodeConfig(file->source()), name, dropFileNamed(plan.record));
  // A stop from node.cfg skips the drop file, but a read-error note alone does not.
  if (!plan.stop) readDropFile(plan, sources);
}

void readStatusSettings(StartPlan& plan, StartSources& sources, std::string_view fileName, int defaultBack) {
  const std::optional<FileText> file = sources.readFile(std::string(fileName));
  // A missing status file gives the defaults with the caller's background colour.
  applyStatusSettings(plan, file ? parseStatusSettings(file->source()) : defaultStatusSettings(defaultBack));
}

}  // namespace engine

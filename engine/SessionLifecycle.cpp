// Start-up in its fixed order: command line, status-bar settings, the local
// logon or the node configuration and drop file, defaults, then the link.
#include "engine/SessionLifecycle.h"

#include <string>

#include "comm/CommLink.h"
#include "comm/LineIo.h"
#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "engine/CommandLine.h"
#include "engine/ConfigFiles.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/LinkSetup.h"
#include "engine/LocalLineInput.h"
#include "engine/LocalLogon.h"
#include "engine/NamedDropFile.h"
#include "engine/ProcessExit.h"
#include "engine/ProgramFolder.h"
#include "engine/Random.h"
#include "engine/Session.h"
#include "engine/StartupApply.h"
#include "engine/StartupMessage.h"
#include "engine/StatusBar.h"
#include "engine/SysopTerminal.h"
#include "engine/TimeLimit.h"
#include "engine/WorkingDirectory.h"

namespace {

// "\" alone, the form an empty configured directory takes, names no folder.
bool namesDirectory(const PString<80>& dir) {
  std::string_view d = dir.view();
  return !d.empty() && !dir.isBlank() && d != "\\" && d != "/" && d != "./";
}

void enterDoorDirectory() {
  std::string start = currentDirectory();
  rememberStartDirectory(start);
  session().door.startDir = start;
  if (nodeConfigInUse() && namesDirectory(session().door.doorDir)) {
    if (!changeDirectory(session().door.doorDir.view())) {
      const std::string text = "Unable to change to the door directory '" + session().door.doorDir.str() +
                               "'; staying in the start-up directory.";
      doorContext().console.writeText("\xFE " + text + "\r\n");
      warnSysop(text);
    }
    return;
  }
  // Nothing names the door's folder: it is the one that holds the program.
  // BBSes may start a door in their own root or a node's temp folder, where
  // the door's files do not belong.
  const std::string own = programFolder();
  if (!own.empty() && changeDirectory(own)) return;
  const std::string text = "The door's own folder could not be found" +
                           (own.empty() ? std::string() : " ('" + own + "' cannot be entered)") +
                           "; its files go in the start-up directory '" + start + "'.";
  doorContext().console.writeText("\xFE " + text + "\r\n");
  warnSysop(text);
}

// The caller's line on the terminal the sysop watches would mix the caller's
// bytes with the local screen and leave the terminal raw: such a session is
// played at the console instead.
void keepCallerOffSysopTerminal() {
  EngineState& engine = session().engine;
  if (engine.local || engine.stdio || !isSysopTerminal(lineHandle())) return;
  engine.local = true;
  warnSysop("handle " + std::to_string(lineHandle()) +
            " is the terminal the local screen is on, not a caller's line; running as a local session.");
}

// A line that cannot be had stops start-up: the caller was never reached,
// so it is not a hang-up.
[[noreturn]] void callerLineStop(const std::string& reason) {
  releaseSessionLink();
  const std::string line =
      session().engine.stdio ? std::string("standard input") : "handle " + std::to_string(lineHandle());
  startupMessage("\a\a\xFE ERROR: Unable to use the caller's line (" + line + "): " + reason + "\n\r");
  exitProcess(0);
}

void startCallerLine() {
  // Anything else would end at once as a hang-up, or leave the door talking
  // to no one (or to itself) until the idle limit.
  if (session().engine.connectPort == 0) {
    const std::string problem =
        session().engine.stdio ? comm::standardInputProblem() : comm::callerLineProblem(lineHandle());
    if (!problem.empty()) callerLineStop(problem);
  }
  openSessionLink();
  if (callerLink()->initFailed)
    callerLineStop(callerLink()->errorText.isBlank() || callerLink()->errorText.view().empty() ? "it could not be started"
                                                                                         : callerLink()->errorText.str());
}

}  // namespace

void applySessionDefaults() {
  DoorInfo& door = session().door;
  UserInfo& user = session().user;
  EngineState& engine = session().engine;

  engine.remoteFore = 15;
  engine.remoteBack = 0;
  if (engine.statusFore == 0) engine.statusFore = 15;
  if (engine.statusBack == 0) engine.statusBack = 1;
  engine.inChat = false;
  engine.idleLimit = 4;
  engine.programName = " ";
  if (door.sysopName.isBlank()) door.sysopName = "SysOp";
  if (door.bbsName.isBlank()) door.bbsName = "BBS";
  if (door.minutesAllowed > kDoorMinutes) door.minutesAllowed = kDoorMinutes;
  if (door.minutesOverride != 0) door.minutesAllowed = door.minutesOverride;
  if (door.minutesAllowed == 0) {
    warnSysop("started with 0 minutes left: the caller is shown the time-limit message and the door ends (code 1).");
    doorContext().console.writeText("This program was started with 0 time left! Press any key to exit\r\n");
    waitForLocalKey();
  }
  if (user.location.isBlank()) user.location = "Unknown Location";
  if (user.email.isBlank()) user.email = "No Email Address";
  user.aliasGiven = !user.alias.isBlank();
  if (!user.aliasGiven) user.alias = "No Alias";
}

void startSession() {
  session() = startingSessionRecord();
  EngineState& engine = session().engine;
  engine.configFile = "node.cfg";
  doorContext().console.clrScr();

  const LocalTime now = doorContext().clock().now();
  engine.startHour = static_cast<std::uint16_t>(now.hour);
  engine.startMinute = static_cast<std::uint16_t>(now.minute);
  engine.startSecond = static_cast<std::uint16_t>(now.second);

  parseCommandLine();
  // The local logon needs the sysop's keyboard; a remote session shows the
  // screen once the drop file has said how the caller is connected.
  if (engine.local) showSysopTerminal();

  if (engine.igmMode) {
    readStatusSettings("igm.dat", 4);
  } else {
    readStatusSettings("sysop.dat", 1);
  }

  if (engine.local) localLogon();

  if (!engine.local && !engine.igmMode) {
    readConfigFile();
    enterDoorDirectory();
  }
  showSysopTerminal();
  keepCallerOffSysopTerminal();

  applySessionDefaults();
  // A caller who arrives with no time left is told so over the line before
  // the door ends.
  if (!engine.local && session().door.minutesAllowed == 0) {
    startCallerLine();
    endForNoTimeAtStart();
  }
  refreshStatusBar(engine.statusStyle);
  seedRandomFromClock();
  if (!engine.local) startCallerLine();
}

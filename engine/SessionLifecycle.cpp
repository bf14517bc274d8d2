// Start-up's one step that acts: what the plan says is shown, entered and
// opened, in start-up's fixed order.
#include "engine/SessionLifecycle.h"

#include <cstdlib>
#include <string>
#include <utility>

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
#include "engine/MakeStartPlan.h"
#include "engine/NamedDropFile.h"
#include "engine/ProgramFolder.h"
#include "engine/Random.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"
#include "engine/StatusBar.h"
#include "engine/SysopTerminal.h"
#include "engine/TimeLimit.h"
#include "engine/WorkingDirectory.h"

namespace engine {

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
  if (nodeConfigInUse(session()) && namesDirectory(session().door.doorDir)) {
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
  CallerLine& line = session().line;
  if (isLocal(line) || line.kind == CallerLineKind::Stdio || !isSysopTerminal(line.handle)) return;
  line.kind = CallerLineKind::Local;
  warnSysop("handle " + std::to_string(line.handle) +
            " is the terminal the local screen is on, not a caller's line; running as a local session.");
}

// A line that cannot be had stops start-up: the caller was never reached,
// so it is not a hang-up.
SessionExit callerLineStop(const CallerLine& caller, const std::string& reason) {
  releaseSessionLink();
  const std::string line =
      caller.kind == CallerLineKind::Stdio ? std::string("standard input") : "handle " + std::to_string(caller.handle);
  return startupStop("\a\a\xFE ERROR: Unable to use the caller's line (" + line + "): " + reason + "\n\r");
}

SessionStop startCallerLine(const CallerLine& line) {
  // Anything else would end at once as a hang-up, or leave the door talking
  // to no one (or to itself) until the idle limit.
  if (line.kind != CallerLineKind::ConnectBack) {
    const std::string problem =
        line.kind == CallerLineKind::Stdio ? comm::standardInputProblem() : comm::callerLineProblem(line.handle);
    if (!problem.empty()) return callerLineStop(line, problem);
  }
  if (SessionStop stop = openSessionLink(line)) return stop;
  if (callerLink()->initFailed)
    return callerLineStop(line, callerLink()->errorText.isBlank() || callerLink()->errorText.view().empty() ? "it could not be started"
                                                                                         : callerLink()->errorText.str());
  return std::nullopt;
}

}  // namespace

void tellNoTimeAtStart() {
  warnSysop("started with 0 minutes left: the caller is shown the time-limit message and the door ends (code 1).");
  doorContext().console.writeText("This program was started with 0 time left! Press any key to exit\r\n");
  waitForLocalKey();
}

SessionStop showStartNotes(const StartPlan& plan) {
  for (const StartNote& note : plan.notes) {
    if (note.showTerminalFirst) {
      // Such a note came before /I on the command line: the caller was not
      // on standard I/O yet, and the screen is shown.
      showSysopTerminalBeforeStdio();
    }
    if (note.consoleOnly)
      doorContext().console.writeText(note.text);
    else
      startupMessage(note.text);
    if (!note.waitKey) continue;
    if (note.consoleOnly)
      waitForLocalKey();
    else
      startupWaitKey();
  }
  if (!plan.stop) return std::nullopt;
  if (plan.stop->help) {
    showCommandLineHelp();
    return SessionExit{0};
  }
  startupMessage(plan.stop->message);
  return SessionExit{plan.stop->code};
}

SessionStop applyStartPlan(const StartPlan& plan) {
  session() = plan.record;
  if (SessionStop stop = showStartNotes(plan)) return stop;
  EngineState& engine = session().engine;
  // The local logon needs the sysop's keyboard; a remote session shows the
  // screen once the drop file has said how the caller is connected.
  if (isLocal(session().line)) showSysopTerminal();
  if (plan.localLogon) {
    if (SessionStop stop = localLogon()) return stop;
  }
  if (plan.enterDoorFolder) enterDoorDirectory();
  showSysopTerminal();
  keepCallerOffSysopTerminal();
  const CallerLine line = session().line;

  if (session().door.minutesAllowed == 0) tellNoTimeAtStart();
  // A caller who arrives with no time left is told so over the line before
  // the door ends.
  if (line.kind != CallerLineKind::Local && session().door.minutesAllowed == 0) {
    if (SessionStop stop = startCallerLine(line)) return stop;
    // The word is left long enough to read: it is all of the door they see.
    return SessionExit{1, Ending::NoTimeAtStart};
  }
  refreshStatusBar(engine.statusStyle);
  seedRandomFromClock();
  if (line.kind != CallerLineKind::Local) return startCallerLine(line);
  return std::nullopt;
}

SessionStop startSession() {
  doorContext().console.clrScr();
  StartInputs inputs{commandLineArguments(), std::nullopt};
  if (const char* value = std::getenv("BBSDEV_DRP")) inputs.bbsDevDrp = value;
  SystemStartSources sources;
  return applyStartPlan(makeStartPlan(inputs, sources));
}

}  // namespace engine

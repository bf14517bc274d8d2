#include "engine/DoorProgram.h"

#include <exception>
#include <memory>
#include <string>

#include "comm/HangupWatch.h"
#include "comm/StandardHandles.h"
#include "console/ScaledClock.h"
#include "engine/CommandLine.h"
#include "engine/DoorContext.h"
#include "engine/FileSizeSignal.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/SysopNotes.h"
#include "engine/SysopTerminal.h"

namespace engine {

void showDoorIdentity() {
  const DoorIdentity& identity = doorContext().identity;
  session().engine.programName = identity.programName;
  session().engine.programVersion = identity.programVersion;
  if (*identity.programAuthor) session().engine.programAuthor = identity.programAuthor;
}

int runDoorProgram(const DoorIdentity& id, int argc, char** argv, const std::function<SessionExit()>& body) {
  comm::fillClosedStandardHandles();
  // Before anything else, and kept to the process's end: a BBS's hang-up at
  // any moment, the first instant or the closing of the line included, ends
  // the door with its own exit code, never by the signal.
  comm::installHangupWatch();
  letFileSizeLimitFailWrites();
  // The test harness's fast clock when the environment asks for one; it
  // outlives the context that reads it.
  const std::unique_ptr<console::Clock> testClock = console::clockFromEnvironment(console::systemClock());
  DoorContextScope scope;
  scope.context().setClock(testClock.get());
  const DoorIdentity& identity = scope.context().identity = id;
  SessionExit end{0};
  try {
    wantSysopTerminal(true);
    echoStartupMessagesToSysop();
    setCommandLine(argc, argv);
    end = body();
  } catch (const SessionExit& exit) {
    // The session loop ended the session.
    end = exit;
  } catch (const std::exception& e) {
    leaveSysopTerminal({});
    writeSysopNote(std::string(identity.logPrefix) + ": stopped by an internal error: " + e.what() + "\n");
    return 1;
  } catch (...) {
    leaveSysopTerminal({});
    writeSysopNote(std::string(identity.logPrefix) + ": stopped by an internal error\n");
    return 1;
  }
  // Returned or unwound, every destructor between the end and here has run:
  // the door's own saves are done before the caller is shown the way out.
  const int code = finishSession(end);
  leaveSysopTerminal({});
  return code;
}

}  // namespace engine

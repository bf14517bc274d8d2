#include "engine/DoorProgram.h"

#include <cstdio>
#include <exception>

#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/SysopTerminal.h"

namespace {
DoorIdentity identity;
}  // namespace

const DoorIdentity& doorIdentity() { return identity; }
void setDoorIdentity(const DoorIdentity& id) { identity = id; }

void showDoorIdentity() {
  Session.engine.programName = identity.programName;
  Session.engine.programVersion = identity.programVersion;
  if (*identity.programAuthor) Session.engine.programAuthor = identity.programAuthor;
}

int runDoorProgram(const DoorIdentity& id, int argc, char** argv, void (*body)()) {
  setDoorIdentity(id);
  try {
    wantSysopTerminal(true);
    echoStartupMessagesToSysop();
    setCommandLine(argc, argv);
    body();
  } catch (const SessionExit& exit) {
    leaveSysopTerminal({});
    return exit.code;
  } catch (const std::exception& e) {
    leaveSysopTerminal({});
    std::fprintf(stderr, "%s: stopped by an internal error: %s\n", identity.logPrefix, e.what());
    return 1;
  } catch (...) {
    leaveSysopTerminal({});
    std::fprintf(stderr, "%s: stopped by an internal error\n", identity.logPrefix);
    return 1;
  }
  leaveSysopTerminal({});
  return 0;
}

/*
 * Runs the game's body with the sysop terminal enabled, and leaves that terminal on every way out.
 * A session exit returns its own code. Any other exception is reported on standard error and
 * returns 1. A normal end returns 0.
 */
#include "game/GallopMain.h"

#include <cstdio>
#include <exception>

#include "engine/ProcessExit.h"
#include "engine/SessionLifecycle.h"
#include "engine/SysopTerminal.h"
#include "game/ProgramBody.h"

int gallopMain(int argc, char** argv) {
  try {
    wantSysopTerminal(true);
    echoStartupMessagesToSysop();
    setCommandLine(argc, argv);
    runGame();
  } catch (const SessionExit& exit) {
    leaveSysopTerminal({});
    return exit.code;
  } catch (const std::exception& e) {
    leaveSysopTerminal({});
    std::fprintf(stderr, "gallop: stopped by an internal error: %s\n", e.what());
    return 1;
  } catch (...) {
    leaveSysopTerminal({});
    std::fprintf(stderr, "gallop: stopped by an internal error\n");
    return 1;
  }
  leaveSysopTerminal({});
  return 0;
}

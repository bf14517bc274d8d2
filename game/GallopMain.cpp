#include "game/GallopMain.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/Output.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/SysopTerminal.h"
#include "game/GameIdentity.h"

namespace {

// Until the game's menus are in, the door greets the caller and goes back.
void runGame() {
  Session.engine.programName = kGameName;
  Session.engine.programVersion = kGameVersion;
  clearScreen();
  sendColorText("^\\0BWelcome to ^\\0E" + std::string(kGameName) + "^\\0B, ^\\0F");
  // The name is the caller's own text: sent as it is, never read for codes.
  sendText(Session.user.userName.view());
  sendColorLine("^\\0B!");
  sendColorLine("^\\07The track is being groomed; please come back soon.");
  sleepMs(1500);
  endSession(0);
}

}  // namespace

int gallopMain(int argc, char** argv) {
  try {
    wantSysopTerminal(true);
    setCommandLine(argc, argv);
    startSession();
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

// Tries the key reader, the status bar, the function keys, sysop chat, the
// pause prompts and the line editor by hand, as the sysop of a local
// session on this terminal.
//   keys_demo [status style 0-3] [minutes]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/LineEditor.h"
#include "engine/Output.h"
#include "engine/ProcessExit.h"
#include "engine/Prompts.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/StatusBar.h"
#include "engine/SysopTerminal.h"
#include "engine/TextHelpers.h"

using namespace engine;

namespace {

void setUpSession(int style, int minutes) {
  DoorInfo& d = session().door;
  UserInfo& u = session().user;
  EngineState& e = session().engine;
  d.minutesAllowed = static_cast<std::uint16_t>(minutes);
  d.node = 1;
  d.lockedBaud = 38400;
  d.sysopName = "Sam Sysop";
  u.userName = "Jane Rider";
  u.location = "Dayton, OH";
  u.email = "jane@example.net";
  u.alias = "Filly";
  u.securityLevel = 50;
  session().line.kind = CallerLineKind::Local;
  e.statusStyle = static_cast<std::uint8_t>(style);
  e.statusFore = 15;
  e.statusBack = 1;
  e.idleLimit = 4;
  e.programName = "Keys Demo";
  e.programVersion = "1.0";
  e.programAuthor = "Quill Works";
  console::LocalTime t = doorContext().clock().now();
  e.startHour = static_cast<std::uint16_t>(t.hour);
  e.startMinute = static_cast<std::uint16_t>(t.minute);
  e.startSecond = static_cast<std::uint16_t>(t.second);
  e.remoteFore = 15;
}

void menu() {
  sendColorLine("^\\0E[0-9,A-C]^\\07 pause prompt style 0-12   ^\\0E[L]^\\07 line input   ^\\0E[Q]^\\07 quit");
  sendColorLine("^\\07F1 help, F2-F4 pages, F5 chat, F7/F8 time, F10 end");
}

}  // namespace

int main(int argc, char** argv) {
  const int style = argc > 1 ? std::atoi(argv[1]) : 0;
  const int minutes = argc > 2 ? std::atoi(argv[2]) : 30;
  DoorContextScope context;  // the session this demo runs in
  // Q ends it with the banner; the session loop may end it sooner.
  SessionExit end{0, Ending::Farewell};
  try {
    setUpSession(style, minutes);
    wantSysopTerminal(true);
    showSysopTerminal();
    clearScreen();
    refreshStatusBar(style);
    for (;;) {
      menu();
      sendText("Choice: ");
      char c = readKeyFrom("0123456789ABCLQ");
      sendLine(std::string(1, c));
      if (c == 'Q') break;
      if (c == 'L') {
        sendText("Bet (up to 10 characters): ");
        std::string answer = readLine(10);
        sendLine("You typed [" + answer + "]");
        continue;
      }
      int n = c <= '9' ? c - '0' : c - 'A' + 10;
      sendText("Style " + intToStr(n) + ": ");
      pausePrompt(n);
      sendLine("(done)");
    }
  } catch (const SessionExit& e) {
    end = e;
  }
  const int code = finishSession(end);
  leaveSysopTerminal({});
  return code;
}

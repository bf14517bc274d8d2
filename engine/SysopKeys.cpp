/*
 * Maps the sysop's extended scan codes to actions: F1-F4 change the status bar's page, F5 opens
 * the chat, F7 and F8 move the time adjustment by five minutes, F10 throws the caller out, and
 * cursor keys are handed back to the key reader as arrows.
 */
#include "engine/SysopKeys.h"

#include <string>

#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/SessionLoop.h"
#include "engine/StatusBar.h"
#include "engine/SysopChat.h"

namespace engine {

namespace {

// PC keyboard scan codes; F6 and F9 have no entry and fall through to Ignored.
enum Scan {
  F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F7 = 65, F8 = 66, F10 = 68,
  Up = 72, Left = 75, Right = 77, Down = 80,
};

SysopKeyResult takeFiveMinutes() {
  DoorInfo& d = session().door;
  EngineState& s = session().engine;
  // The session ends when fewer than five minutes would be left: 6 allowed with no adjustment
  // gives 5, so five are taken; 5 allowed gives 4, and the time expires.
  if (d.minutesAllowed - 1 + s.minutesAdjust < 5) {
    s.minutesAdjust = 0;
    d.minutesAllowed = 0;
    sendText("( *** User Time limit Has Expired *** )\n\r");
    newLine();
    return SysopKeyResult::EndSession;
  }
  s.minutesAdjust -= 5;
  return SysopKeyResult::Consumed;
}

SysopKeyResult throwCallerOut() {
  newLines(2);
  std::string text = "Sorry, the SYSOP has terminated " + session().engine.programName.str();
  if (text.size() > 62) text.resize(62);
  sendText(text + "!\n\r");
  // A caller who hangs up meanwhile ends the session all the same.
  restUnlessHungUp(1000);
  return SysopKeyResult::EndSession;
}

}  // namespace

SysopKeyResult handleSysopKey(int scanCode) {
  EngineState& s = session().engine;
  switch (scanCode) {
    case F1:
      toggleStatusHelp();
      return SysopKeyResult::Consumed;
    case F2:
    case F3:
    case F4:
      // F2, F3 and F4 ask for pages 2, 3 and 4.
      requestStatusPage(scanCode - F1 + 1);
      return SysopKeyResult::Consumed;
    case F5:
      sysopChat();
      return SysopKeyResult::Consumed;
    case F7:
      s.minutesAdjust += 5;
      return SysopKeyResult::Consumed;
    case F8:
      return takeFiveMinutes();
    case F10:
      return throwCallerOut();
    case Up:
    case Left:
    case Right:
    case Down:
      return SysopKeyResult::Arrow;
    default:
      return SysopKeyResult::Ignored;
  }
}

}  // namespace engine

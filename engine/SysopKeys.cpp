#include "engine/SysopKeys.h"

#include <string>

#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/SessionLoop.h"
#include "engine/StatusBar.h"
#include "engine/SysopChat.h"

namespace engine {

namespace {

enum Scan {
  F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F7 = 65, F8 = 66, F10 = 68,
  Up = 72, Left = 75, Right = 77, Down = 80,
};

void takeFiveMinutes() {
  DoorInfo& d = session().door;
  EngineState& s = session().engine;
  if (d.minutesAllowed - 1 + s.minutesAdjust < 5) {
    s.minutesAdjust = 0;
    d.minutesAllowed = 0;
    sendText("( *** User Time limit Has Expired *** )\n\r");
    newLine();
    endSession(1);
  }
  s.minutesAdjust -= 5;
}

[[noreturn]] void throwCallerOut() {
  newLines(2);
  std::string text = "Sorry, the SYSOP has terminated " + session().engine.programName.str();
  if (text.size() > 62) text.resize(62);
  sendText(text + "!\n\r");
  sleepMs(1000);
  endSession(1);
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
      requestStatusPage(scanCode - F1 + 1);
      return SysopKeyResult::Consumed;
    case F5:
      sysopChat();
      return SysopKeyResult::Consumed;
    case F7:
      s.minutesAdjust += 5;
      return SysopKeyResult::Consumed;
    case F8:
      takeFiveMinutes();
      return SysopKeyResult::Consumed;
    case F10:
      throwCallerOut();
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

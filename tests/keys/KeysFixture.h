#pragma once
// Key reader, status bar, chat and prompt tests: a local session that
// started at 10:00:00 with 60 minutes in a fresh door context, a scripted
// sysop keyboard, the fake clock, and the local screen as at program start.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/DoorContext.h"
#include "support/ExitCode.h"
#include "support/FakeClock.h"
#include "support/LocalScreenText.h"
#include "support/FakeKeyboard.h"
#include "support/FakeLink.h"
#include "support/TestSession.h"
#include "comm/CommLink.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/ScreenModel.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

// Characters of absolute row y from column x, len cells long.
inline std::string screenText(int x, int y, int len) { return localScreenText(x, y, len); }
inline std::string rowText(int y) { return screenText(1, y, 80); }
inline bool rowBlank(int y, int x1 = 1, int x2 = 80) {
  return screenText(x1, y, x2 - x1 + 1) == std::string(x2 - x1 + 1, ' ');
}
// An 80-column row holding the given texts at the given columns.
inline std::string placed(std::initializer_list<std::pair<int, std::string_view>> parts) {
  std::string row(80, ' ');
  for (auto [col, text] : parts) row.replace(col - 1, text.size(), text);
  return row.substr(0, 80);
}

class KeysFixture : public ::testing::Test {
 protected:
  KeysFixture() {
    engine::doorContext().setClock(&clock);
    startTestSession(clock.now(), 60);
    engine::DoorInfo& d = engine::session().door;
    engine::UserInfo& u = engine::session().user;
    engine::EngineState& e = engine::session().engine;
    d.node = 3;
    d.lockedBaud = 38400;
    d.sysopName = "Sam Sysop";
    u.userName = "Jane Rider";
    u.location = "Dayton, OH";
    u.email = "jane@example.net";
    u.alias = "Filly";
    u.securityLevel = 50;
    engine::session().line.kind = engine::CallerLineKind::Local;
    e.programName = "Meadowlark Run";
    e.programVersion = "1.0";
    e.programAuthor = "Quill Works";
  }
  // The status bar's layout with the door's window as start-up leaves it.
  static void useStyle(int style) {
    static constexpr int top[4] = {1, 2, 1, 3}, bottom[4] = {24, 24, 23, 25};
    engine::session().engine.statusStyle = static_cast<std::uint8_t>(style);
    engine::doorContext().console.window(1, top[style], 80, bottom[style]);
  }

  engine::DoorContextScope contextScope;  // a door context of its own
  FakeClock clock;
  FakeKeyboard keyboard{engine::doorContext().console};
};

// The same with a caller on a FakeLink.
class CallerFixture : public KeysFixture {
 protected:
  // What the caller has been sent, also after the session's end released the link.
  std::string callerSaw() const {
    return engine::callerLink() ? static_cast<FakeLink&>(*engine::callerLink()).sent : FakeLink::lastReleasedSent;
  }
  void callerTypes(std::string_view keys) { caller->type(keys); }
  void callerTypesAt(std::int64_t ms, std::string keys) {
    clock.at(ms, [this, keys] { caller->type(keys); });
  }

  FakeCaller caller;
};

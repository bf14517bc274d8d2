#pragma once
// Kit tests: the session reset, a remote caller on a FakeLink, the local
// screen as at program start, the fake clock and a scripted sysop keyboard.
#include <gtest/gtest.h>

#include <string>

#include "support/FakeClock.h"
#include "support/LocalScreenText.h"
#include "support/FakeKeyboard.h"
#include "support/FakeLink.h"
#include "support/TestSession.h"
#include "support/VtermScreen.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/ScreenModel.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

class KitFixture : public ::testing::Test {
 protected:
  KitFixture() {
    resetAll();
    startTestSession(clock.now(), 60);
  }
  ~KitFixture() override { resetAll(); }

  static void resetAll() {
    resetSession();
    resetLocalScreen();
    restartEmulator();
  }

  // Characters of the local screen from (x, y), len cells long.
  static std::string localText(int x, int y, int len) {
    return localScreenText(x, y, len);
  }

  FakeClock clock;
  FakeKeyboard keyboard;
  FakeCaller caller;
};

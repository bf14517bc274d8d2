#pragma once
// Output tests: a remote caller on a FakeLink, the local screen and the
// emulator as at program start, the session reset.
#include <gtest/gtest.h>

#include <string>

#include "support/FakeClock.h"
#include "support/LocalScreenText.h"
#include "support/FakeLink.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/ScreenModel.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

// The session reset, the local screen and the emulator as at program start,
// and a clock that moves only when the door waits.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() {
    resetSession();
    resetLocalScreen();
    restartEmulator();
  }
  ~ScreenFixture() override {
    callerLink().reset();
    resetSession();
    resetLocalScreen();
    restartEmulator();
  }

  // Characters of the local screen from (x, y), len cells long.
  static std::string screenText(int x, int y, int len) {
    return localScreenText(x, y, len);
  }
  static std::uint8_t attrAt(int x, int y) { return localScreen().cell(x, y).attr; }

  FakeClock clock;
};

class OutputFixture : public ScreenFixture {
 protected:
  // What the caller received so far.
  std::string sent() { return caller->sent; }

  FakeCaller caller;
};

#pragma once
// Output tests: a remote caller on a FakeLink, the local screen and the
// emulator as at program start, in a door context of their own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/DoorContext.h"
#include "support/FakeClock.h"
#include "support/LocalScreenText.h"
#include "support/FakeLink.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/ScreenModel.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

// A fresh door context: the session, the local screen and the emulator as at
// program start, and a clock that moves only when the door waits.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() { engine::doorContext().setClock(&clock); }

  // A new door context in place of the test's own, on the same clock.
  void freshContext() {
    contextScope.reset();
    contextScope.emplace();
    engine::doorContext().setClock(&clock);
  }

  // Characters of the local screen from (x, y), len cells long.
  static std::string screenText(int x, int y, int len) {
    return localScreenText(x, y, len);
  }
  static std::uint8_t attrAt(int x, int y) { return engine::doorContext().console.screen().cell(x, y).attr; }

  std::optional<engine::DoorContextScope> contextScope{std::in_place};
  FakeClock clock;
};

class OutputFixture : public ScreenFixture {
 protected:
  // What the caller received so far.
  std::string sent() { return caller->sent; }

  FakeCaller caller;
};

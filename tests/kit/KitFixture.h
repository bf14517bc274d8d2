#pragma once
// Kit tests: a fresh door context, a remote caller on a FakeLink, the local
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
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

class KitFixture : public ::testing::Test {
 protected:
  KitFixture() {
    engine::doorContext().setClock(&clock);
    startTestSession(clock.now(), 60);
  }

  // Characters of the local screen from (x, y), len cells long.
  static std::string localText(int x, int y, int len) {
    return localScreenText(x, y, len);
  }

  engine::DoorContextScope contextScope;
  FakeClock clock;
  FakeKeyboard keyboard{engine::doorContext().console};
  FakeCaller caller;
};

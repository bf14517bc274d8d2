/*
 * Checks that a DoorContextScope installs a fresh context, with a blank session, no status page,
 * an empty screen, attribute 7 and no key side, and that the outer context comes back with its
 * state when the scope ends. It also checks that the clock falls back to the system clock when it
 * is set to null.
 */
#include <gtest/gtest.h>

#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/StatusBar.h"
#include "support/FakeClock.h"

using namespace engine;

namespace {

TEST(DoorContext, AScopeInstallsAFreshContextAndGivesTheOneBeforeBack) {
  DoorContextScope outer;
  session().user.userName = "Outer Caller";
  session().line.handle = 7;
  requestStatusPage(3);
  doorContext().console.writeText("outer");
  {
    DoorContextScope inner;
    EXPECT_EQ(&doorContext(), &inner.context());
    EXPECT_TRUE(session().user.userName.isBlank());
    EXPECT_EQ(session().line.handle, 0);
    EXPECT_EQ(requestedStatusPage(), 0);
    EXPECT_EQ(doorContext().console.screen().cell(1, 1).ch, ' ');
    EXPECT_EQ(doorContext().console.attr, 7);
    EXPECT_EQ(doorContext().keySide, KeySide::None);
    // This name lives only in the inner context, and the outer caller's name is back after the
    // block.
    session().user.userName = "Inner Caller";
  }
  EXPECT_EQ(&doorContext(), &outer.context());
  EXPECT_EQ(session().user.userName, "Outer Caller");
  EXPECT_EQ(session().line.handle, 7);
  EXPECT_EQ(requestedStatusPage(), 3);
  EXPECT_EQ(doorContext().console.screen().cell(1, 1).ch, 'o');
}

TEST(DoorContext, TheClockIsThePlatformsUntilAnotherIsSet) {
  DoorContextScope scope;
  EXPECT_EQ(&doorContext().clock(), &console::systemClock());
  FakeClock fake;
  doorContext().setClock(&fake);
  EXPECT_EQ(&doorContext().clock(), &fake);
  // Setting null brings back the platform clock rather than leaving no clock.
  doorContext().setClock(nullptr);
  EXPECT_EQ(&doorContext().clock(), &console::systemClock());
}

}  // namespace

// The time and idle limits count the door's minutes: on the fast clock the
// end-to-end tests run doors on, they fall after real time divided by its
// speed, with the same texts.
#include "KeysFixture.h"
#include "console/ScaledClock.h"
#include "engine/KeyInput.h"

using namespace engine;

namespace {

constexpr int kSpeed = 20;

class FastClockLimits : public CallerFixture {
 protected:
  FastClockLimits() { doorContext().setClock(&fast); }
  console::ScaledClock fast{clock, kSpeed};  // door time over the fixture's clock as real time
};

TEST_F(FastClockLimits, TheTimeLimitFallsAtTheDoorsMinute) {
  session().door.minutesAllowed = 2;
  callerTypesAt(90'000 / kSpeed, "a");  // keeps the idle limit away
  EXPECT_EQ(readKey(), 'a');
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  EXPECT_GE(clock.elapsedMs(), 120'000 / kSpeed);
  EXPECT_LT(clock.elapsedMs(), 121'000 / kSpeed);
  EXPECT_NE(callerSaw().find("( *** User Time limit Has Expired *** )\r\n\r\n"), std::string::npos);
}

TEST_F(FastClockLimits, TheIdleLimitFallsBetweenFourAndFiveDoorMinutes) {
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  // idleExit shows its text for two door seconds before the end.
  const std::int64_t idle = clock.elapsedMs() - 2000 / kSpeed;
  EXPECT_GE(idle, 4 * 60 * 1000 / kSpeed);
  // A door second over at most: each wait rounds up to a real millisecond.
  EXPECT_LE(idle, (5 * 60 + 1) * 1000 / kSpeed);
  EXPECT_NE(callerSaw().find("User KeyBoard Input Time Has Been Exceeded!!!"), std::string::npos);
}

}  // namespace

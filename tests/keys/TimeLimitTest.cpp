// Elapsed time, minutes left and the time limit, on the session clock.
#include "engine/TimeLimit.h"
#include "KeysFixture.h"
#include "engine/KeyInput.h"
#include "engine/SessionLoop.h"

#include <ostream>
#include <string>

using namespace engine;

namespace {

// The clock and start times as hour, minute and second, with the elapsed time expected between
// them.
struct ElapsedCase {
  int clock[3], start[3];
  int hours, minutes, seconds;
};

// Readable names in test listings instead of the bytes of each case.
void PrintTo(const ElapsedCase& c, std::ostream* os) {
  *os << c.start[0] << ':' << c.start[1] << ':' << c.start[2] << " to " << c.clock[0] << ':' << c.clock[1] << ':'
      << c.clock[2];
}

class Elapsed : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(Elapsed, CountsFromTheStartTime) {
  const ElapsedCase& c = GetParam();
  // The clock time is passed first, then the start time.
  ElapsedTime e = elapsedTime(c.clock[0], c.clock[1], c.clock[2], c.start[0], c.start[1], c.start[2]);
  EXPECT_EQ(e.hours, c.hours);
  EXPECT_EQ(e.minutes, c.minutes);
  EXPECT_EQ(e.seconds, c.seconds);
}

// Past midnight, 0:10:00 counts as 24:10:00, which is 12 minutes after 23:58:00. Likewise 1:00:30
// counts as 25:00:30, which is 2:00:30 after 23:00:00.
INSTANTIATE_TEST_SUITE_P(Times, Elapsed,
                         ::testing::Values(ElapsedCase{{10, 0, 0}, {10, 0, 0}, 0, 0, 0},
                                           ElapsedCase{{11, 2, 3}, {10, 0, 0}, 1, 2, 3},
                                           ElapsedCase{{10, 5, 0}, {10, 4, 59}, 0, 0, 1},
                                           // past midnight the hour counts as 24 and more
                                           ElapsedCase{{0, 10, 0}, {23, 58, 0}, 0, 12, 0},
                                           ElapsedCase{{1, 0, 30}, {23, 0, 0}, 2, 0, 30},
                                           // clock set back within the hour: nothing elapsed
                                           ElapsedCase{{10, 0, 0}, {10, 5, 0}, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ElapsedCase>& param) {
                           // Cases are named case0 to case5 by their place in the list.
                           return "case" + std::to_string(param.index);
                         });

using TimeLimit = CallerFixture;

// Only whole minutes count: after 59.999 s, 30 are still left. An adjustment of −35 takes the
// count below zero, to 30 − 1 − 35 = −6.
TEST_F(TimeLimit, MinutesLeftCountsWholeMinutesAndTheSysopsChanges) {
  session().door.minutesAllowed = 30;
  EXPECT_EQ(minutesLeft(), 30);
  clock.advanceMs(59'999);
  EXPECT_EQ(minutesLeft(), 30);
  clock.advanceMs(1);
  EXPECT_EQ(minutesLeft(), 29);
  session().engine.minutesAdjust = -35;
  EXPECT_EQ(minutesLeft(), -6);
}

TEST_F(TimeLimit, EndsTheWaitWithItsTextAndCodeOne) {
  session().door.minutesAllowed = 2;
  clock.at(90'000, [this] { callerTypes("a"); });  // keeps the idle limit away
  EXPECT_EQ(readKey(), 'a');
  // The second wait ends when two minutes are up, within one second of the limit, with code 1.
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  EXPECT_GE(clock.elapsedMs(), 120'000);
  EXPECT_LT(clock.elapsedMs(), 121'000);
  EXPECT_NE(callerSaw().find("( *** User Time limit Has Expired *** )\r\n\r\n"), std::string::npos);
}

TEST_F(TimeLimit, TheLoopsRoundEndsOnlyWhenNoTimeIsLeft) {
  session().door.minutesAllowed = 1;
  // Before the minute is up, both calls give −1 from exitCodeOf, and no time-limit text reaches
  // the caller.
  EXPECT_EQ(exitCodeOf([] { keepSession(nullptr); }), -1);
  clock.advanceMs(59'999);
  EXPECT_EQ(exitCodeOf([] { keepSession(nullptr); }), -1);
  EXPECT_EQ(callerSaw().find("Time limit"), std::string::npos);
  clock.advanceMs(1);
  EXPECT_EQ(exitCodeOf([] { keepSession(nullptr); }), 1);
  EXPECT_NE(callerSaw().find("( *** User Time limit Has Expired *** )"), std::string::npos);
}

class MidnightTimeLimit : public CallerFixture {
 protected:
  // The fixture's own clock member is pointed to in place of the usual one. The clock and the
  // session start are both set to one minute before midnight.
  MidnightTimeLimit() : late(2026, 12, 31, 23, 59, 0) {
    doorContext().setClock(&late);
    session().engine.startHour = 23;
    session().engine.startMinute = 59;
    session().engine.startSecond = 0;
  }
  FakeClock late;  // in place of the fixture's clock
};

TEST_F(MidnightTimeLimit, KeepsCountingPastMidnight) {
  session().door.minutesAllowed = 3;
  late.advanceMs(11 * 60 * 1000);
  // Eleven minutes on, the clock reads 00:10, and 3 − 11 = −8 minutes are left.
  EXPECT_EQ(minutesLeft(), -8);
}

TEST_F(MidnightTimeLimit, EndsTheSessionAfterMidnight) {
  session().door.minutesAllowed = 3;
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  // A limit of three minutes from 23:59 ends the wait at 00:02, 180 s on.
  EXPECT_GE(late.elapsedMs(), 180'000);
  EXPECT_LT(late.elapsedMs(), 181'000);
  EXPECT_NE(callerSaw().find("( *** User Time limit Has Expired *** )"), std::string::npos);
}

}  // namespace

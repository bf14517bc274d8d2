// Only a well-formed DOORS_CLOCK_SPEED puts a door on the fast clock; unset
// or anything else, it keeps real time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ostream>

#include "console/ScaledClock.h"
#include "support/FakeClock.h"

namespace {

// One setting of the variable and the speed clockSpeedFromEnvironment must read from it, where 1
// means real time.
struct SpeedCase {
  const char* variable;  // nullptr: unset
  int speed;
};

// Lets gtest name each case by the variable's text, printing an unset one as "(unset)".
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << (c.variable ? c.variable : "(unset)"); }

class ClockSpeedVariable : public ::testing::TestWithParam<SpeedCase> {
 protected:
  // Unsets the variable after each case, so no setting outlives its case.
  ~ClockSpeedVariable() override { unsetenv("DOORS_CLOCK_SPEED"); }
};

TEST_P(ClockSpeedVariable, OnlyAWholeNumberInRangeMakesAFastClock) {
  const SpeedCase& c = GetParam();
  if (c.variable) setenv("DOORS_CLOCK_SPEED", c.variable, 1);
  else unsetenv("DOORS_CLOCK_SPEED");
  EXPECT_EQ(console::clockSpeedFromEnvironment(), c.speed);
  FakeClock base;
  // clockFromEnvironment is expected to wrap the base clock only for a speed above 1, and to give
  // null otherwise.
  EXPECT_EQ(clockFromEnvironment(base) != nullptr, c.speed > 1);
}

// Only plain digits from 2 to 100 count; a sign, a space, trailing letters, an empty value or an
// overflowing number all read as 1.
INSTANTIATE_TEST_SUITE_P(Values, ClockSpeedVariable,
                         ::testing::Values(SpeedCase{nullptr, 1}, SpeedCase{"20", 20}, SpeedCase{"2", 2},
                                           SpeedCase{"100", 100}, SpeedCase{"1", 1}, SpeedCase{"0", 1},
                                           SpeedCase{"-20", 1}, SpeedCase{"101", 1}, SpeedCase{"", 1},
                                           SpeedCase{"20x", 1}, SpeedCase{" 20", 1}, SpeedCase{"+20", 1},
                                           SpeedCase{"fast", 1}, SpeedCase{"99999999999999999999", 1}));

}  // namespace

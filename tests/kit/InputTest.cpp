// Keys and line input through the kit.
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "kit/KeyboardInput.h"

namespace {

// One inputLine call: the bytes the caller types, the lowest and highest codes the line accepts,
// and the text expected back; name labels the generated test.
struct RangeCase {
  const char* name;
  unsigned char lowest, highest;
  std::string keys;
  std::string answer;
};

// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class InputLineRange : public KitFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(InputLineRange, TakesOnlyCodesInTheRange) {
  const RangeCase& c = GetParam();
  caller->type(c.keys);
  EXPECT_EQ(kit::inputLine(40, c.lowest, c.highest), c.answer);
  // Only what was taken is echoed.
  EXPECT_EQ(caller.sent(), c.answer + "\r\n");
}

// Adjacent literals such as "1\xC8" "2" end the hex escape, since \xC82 would be read as one
// escape; "\x1a" "b" does the same.
INSTANTIATE_TEST_SUITE_P(
    Kit, InputLineRange,
    ::testing::Values(RangeCase{"HighByteTakenForText", 32, 254, "a\xC8z\r", "a\xC8z"},
                      RangeCase{"HighByteRefusedForNumbers", 32, 127, "1\xC8" "2\r", "12"},
                      RangeCase{"ByteAboveTheHighestRefused", 32, 254, "a\xFF\r", "a"},
                      RangeCase{"ControlBytesNeverTaken", 0, 254, "a\x01\t\x1a" "b\r", "ab"},
                      RangeCase{"BelowTheLowestRefused", 48, 57, "1 a2\r", "12"}),
    [](const auto& param) { return std::string(param.param.name); });

// Terminals send DEL for the backspace key, so it erases even where the
// range reaches 127.
TEST_F(InputLineRange, DelErasesInARangeThatHoldsIt) {
  // "12", then DEL takes the '2' back, leaving "1", though 127 lies inside 32 to 127.
  caller->type("12\x7f\r");
  EXPECT_EQ(kit::inputLine(10, 32, 127), "1");
}

TEST_F(InputLineRange, LimitHolds) {
  caller->type("abcdef\r");
  // With a limit of 3, "d", "e" and "f" are refused, and the line ends on the carriage return.
  EXPECT_EQ(kit::inputLine(3, 32, 254), "abc");
}

// The sysop's key is typed first, yet the caller's 'r' comes back before the sysop's 'l'.
TEST_F(InputLineRange, GetKeyTakesTheCallersKeyFirstThenTheSysops) {
  keyboard.type("l");
  caller->type("r");
  EXPECT_EQ(kit::getKey(), 'r');
  EXPECT_EQ(kit::getKey(), 'l');
}

}  // namespace

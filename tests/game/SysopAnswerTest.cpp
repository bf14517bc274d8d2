/*
 * Checks how the sysop menu turns a typed answer into turns per day or a security level, and which
 * parsed values are then refused with a message instead of being stored. Parsing reads a leading
 * number and stops at the first other character, while refusal is a separate check on the parsed
 * value.
 */
#include <gtest/gtest.h>

#include "game/SysopMenu.h"

using namespace gallop;

namespace {

TEST(SysopAnswers, TurnsPerDay) {
  struct Case {
    const char* typed;
    std::int32_t expected;
  };
  // An empty answer keeps the default (5). Values above 500 become 500, but negatives are not
  // raised. Leading spaces are skipped, "$" reads hex ("$1F" is 31), and "12x" stops at the x.
  const Case cases[] = {{"", 5},     {"750", 500}, {"999", 500}, {"500", 500}, {"12x", 12}, {"abc", 0},
                        {"-5", -5},  {"$1F", 31},  {"0", 0},     {"  7", 7}};
  for (const Case& c : cases) EXPECT_EQ(turnsFromAnswer(c.typed, 5), c.expected) << '"' << c.typed << '"';
}

TEST(SysopAnswers, SecurityLevel) {
  struct Case {
    const char* typed;
    std::int32_t expected;
  };
  // Unlike turns, a level is not capped: "99999" parses as 99999, and refusing it is left to
  // levelRefusal.
  const Case cases[] = {{"", 30}, {"99999", 99999}, {"12x", 12}, {"-1", -1}, {"x", 0}, {"$FFFF", 65535}};
  for (const Case& c : cases) EXPECT_EQ(levelFromAnswer(c.typed, 30), c.expected) << '"' << c.typed << '"';
}

// Values that would stop every caller, the sysop too, or that no caller's
// level can reach are not stored; every other value still is.
TEST(SysopAnswers, ValuesThatWouldLockEveryoneOutAreRefused) {
  struct Case {
    std::int32_t turns;
    bool refused;
  };
  const Case turns[] = {{-5, true}, {0, true}, {1, false}, {500, false}};
  for (const Case& c : turns) EXPECT_EQ(!turnsRefusal(c.turns, 5).empty(), c.refused) << c.turns;
  // Only levels above 65535 are refused. 0 and -1 pass because no caller is then locked out.
  const Case levels[] = {{99999, true}, {65536, true}, {65535, false}, {0, false}, {-1, false}};
  for (const Case& c : levels) EXPECT_EQ(!levelRefusal(c.turns, 30).empty(), c.refused) << c.turns;
  EXPECT_EQ(turnsRefusal(0, 5), "Turns must be 1 to 500 or no one can race; kept at 5.");
  EXPECT_EQ(levelRefusal(99999, 30), "No caller has a level above 65535; kept at 30.");
}

}  // namespace

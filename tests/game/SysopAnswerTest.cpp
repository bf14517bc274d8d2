#include <gtest/gtest.h>

#include "game/SysopMenu.h"

namespace {

TEST(SysopAnswers, TurnsPerDay) {
  struct Case {
    const char* typed;
    std::int32_t expected;
  };
  const Case cases[] = {{"", 5},     {"750", 500}, {"999", 500}, {"500", 500}, {"12x", 12}, {"abc", 0},
                        {"-5", -5},  {"$1F", 31},  {"0", 0},     {"  7", 7}};
  for (const Case& c : cases) EXPECT_EQ(turnsFromAnswer(c.typed, 5), c.expected) << '"' << c.typed << '"';
}

TEST(SysopAnswers, SecurityLevel) {
  struct Case {
    const char* typed;
    std::int32_t expected;
  };
  const Case cases[] = {{"", 30}, {"99999", 99999}, {"12x", 12}, {"-1", -1}, {"x", 0}, {"$FFFF", 65535}};
  for (const Case& c : cases) EXPECT_EQ(levelFromAnswer(c.typed, 30), c.expected) << '"' << c.typed << '"';
}

}  // namespace

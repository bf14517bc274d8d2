// Letter case in code page 437 texts: only a-z and A-Z fold into each other.
#include <gtest/gtest.h>

#include "base/LetterCase.h"

TEST(LetterCase, OnlyAsciiLettersFold) {
  EXPECT_EQ(upperCase("doorSys 12 \x81z"), "DOORSYS 12 \x81Z");  // bytes above 127 untouched
  EXPECT_TRUE(equalsIgnoringCase("Door32.SYS", "DOOR32.sys"));
  EXPECT_FALSE(equalsIgnoringCase("door", "doors"));
  // Only a-z fold: "@" and "`" sit next to the letters but are not letters.
  EXPECT_FALSE(equalsIgnoringCase("@", "`"));
  EXPECT_FALSE(equalsIgnoringCase("\x81", "\x9A"));
}

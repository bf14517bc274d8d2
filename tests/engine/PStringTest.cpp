/*
 * Checks a capacity-5 string: longer text is cut to five characters, bytes carry a length byte, a
 * length byte of 200 is cut on reading, and only non-empty all-space text is blank.
 */
#include <gtest/gtest.h>

#include "base/PString.h"

TEST(PString, KeepsFirstNCharactersAndRoundTripsBytes) {
  PString<5> s = "abcdefgh";
  EXPECT_EQ(s.view(), "abcde");
  EXPECT_TRUE(s == "abcde");
  std::uint8_t raw[6];
  s.toBytes(raw);
  EXPECT_EQ(raw[0], 5);
  PString<5> t;
  raw[0] = 200;  // a corrupt length byte is cut, not trusted
  t.fromBytes(raw);
  EXPECT_EQ(t.view(), "abcde");
  EXPECT_TRUE(PString<3>(" ").isBlank());
  EXPECT_FALSE(PString<3>("").isBlank());
}

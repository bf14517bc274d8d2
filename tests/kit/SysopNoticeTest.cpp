// The kit's sysop warning and typed numbers.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kit/SysopNotice.h"
#include "kit/TextNumbers.h"

namespace {

class SysopNoticeTest : public KitFixture {};

TEST_F(SysopNoticeTest, WarningReachesTheLocalScreenNotTheCaller) {
  // The warning is drawn on the local screen only, and nothing at all is sent to the caller.
  kit::warnSysop("check sysop.cfg");
  EXPECT_EQ(localText(1, 1, 15), "check sysop.cfg");
  EXPECT_EQ(caller.sent(), "");
}

TEST(TextNumbers, LeadingNumber) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading spaces are skipped and digits are read up to the first non-digit, with a minus sign
  // allowed. Text with no leading digit gives 0, and so does a number too large for an int.
  for (const Case& c : {Case{"20", 20}, Case{" 7", 7}, Case{"5x", 5}, Case{"x5", 0}, Case{"", 0}, Case{"-3", -3}, Case{"$1A", 0}, Case{"99999999999", 0}})
    EXPECT_EQ(kit::leadingNumber(c.text), c.value) << c.text;
}

}  // namespace

/*
 * Checks that installing the hang-up watch twice succeeds, and that raising SIGHUP makes the
 * watch's descriptor readable and hangupSignalled true, where neither held before.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "base/posix/Descriptor.h"
#include "LinkTestSupport.h"
#include "comm/HangupWatch.h"

namespace comm {

namespace {

TEST(HangupWatch, SighupMakesTheDescriptorReadable) {
  ASSERT_TRUE(installHangupWatch());
  ASSERT_TRUE(installHangupWatch());  // a second call changes nothing
  const int fd = descriptorOf(hangupWaitable());
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(readable(fd, 0));
  EXPECT_FALSE(hangupSignalled());
  ASSERT_EQ(raise(SIGHUP), 0);
  EXPECT_TRUE(readable(fd, 1000));
  EXPECT_TRUE(hangupSignalled());
}

}  // namespace

}  // namespace comm

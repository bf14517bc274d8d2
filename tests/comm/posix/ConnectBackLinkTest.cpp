// The BBS listens on a loopback port and the door connects back to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LinkTestSupport.h"
#include "comm/ConnectBackLink.h"

namespace comm {

namespace {

TEST(ConnectBackLink, NothingListeningIsAFailedStartWithTheReason) {
  BbsListener gone;
  const int port = gone.port;
  gone.stop();  // a port that was free a moment ago: refused
  ConnectBackLink link;
  link.attach(port);
  EXPECT_TRUE(link.initFailed);
  const std::string text = link.errorText.str();
  EXPECT_NE(text.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << text;
  EXPECT_NE(text.find("refused"), std::string::npos) << text;
  EXPECT_FALSE(link.isConnected());
}

TEST(ConnectBackLink, PortsOutOfRangeAreRefusedWithoutAConnection) {
  for (int port : {0, -1, 65536}) {
    ConnectBackLink link;
    link.attach(port);
    EXPECT_TRUE(link.initFailed) << port;
  }
}

class ConnectedBack : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(bbs.port, 0);
    link.keepOpen = true;  // as the engine sets it; the door's own socket still closes
    link.attach(bbs.port);
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
    caller = bbs.acceptDoor();
    ASSERT_GE(caller, 0);
  }
  void TearDown() override {
    if (caller >= 0) close(caller);
  }

  BbsListener bbs;
  ConnectBackLink link;
  int caller = -1;
};

TEST_F(ConnectedBack, RawBytesBothWaysWithNoTelnetTalk) {
  // The BBS keeps the telnet side: nothing is announced, 255 goes once.
  EXPECT_FALSE(readable(caller, 100));
  const std::string typed{"\xFF\xFD\x01q\r", 5};
  writeBytes(caller, typed);
  EXPECT_EQ(receive(link, typed.size()), typed);
  link.send(std::string("\xFF\xDB\x1B[0m", 6));
  EXPECT_EQ(readBytes(caller, 6), std::string("\xFF\xDB\x1B[0m", 6));
}

TEST_F(ConnectedBack, TheBbsHangingUpEndsTheConnectionAtOnce) {
  ASSERT_TRUE(link.isConnected());
  close(caller);
  caller = -1;
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
  EXPECT_NE(link.errorText.str().find("Error in communications(1)"), std::string::npos) << link.errorText.str();
}

TEST(ConnectBackLink, ReleasingTheLinkClosesTheSocketTheDoorMade) {
  BbsListener bbs;
  auto link = std::make_unique<ConnectBackLink>();
  link->keepOpen = true;
  link->attach(bbs.port);
  ASSERT_FALSE(link->initFailed);
  const int caller = bbs.acceptDoor();
  ASSERT_GE(caller, 0);
  link.reset();
  EXPECT_EQ(readBytes(caller, 1, 1000), "");  // the BBS sees the end of the stream
  EXPECT_TRUE(readable(caller, 0));
  close(caller);
}

}  // namespace

}  // namespace comm

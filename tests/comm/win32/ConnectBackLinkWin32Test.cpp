// The door connects back to a BBS listening on a loopback port.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LinkTestSupport.h"
#include "comm/ConnectBackLink.h"

namespace comm {

namespace {

TEST(ConnectBackLinkWin32, NothingListeningIsAFailedStartWithTheReason) {
  int port = 0;
  {
    Listener gone;
    port = gone.port;
  }  // a port that was free a moment ago: refused
  ConnectBackLink link;
  link.attach(port);
  EXPECT_TRUE(link.initFailed);
  const std::string text = link.errorText.str();
  // The reason names the address and port tried and the Winsock error number, 10061 being a
  // refused connection.
  EXPECT_NE(text.find("127.0.0.1:" + std::to_string(port) + ", #10061 / "), std::string::npos) << text;
  EXPECT_FALSE(link.isConnected());
}

TEST(ConnectBackLinkWin32, RawBytesBothWaysAndTheEndOfTheBbs) {
  Listener bbs;
  auto link = std::make_unique<ConnectBackLink>();
  link->keepOpen = true;
  link->attach(bbs.port);
  ASSERT_FALSE(link->initFailed) << link->errorText.str();
  SOCKET caller = bbs.acceptOne();
  ASSERT_NE(caller, INVALID_SOCKET);
  EXPECT_FALSE(readable(caller, 100));  // nothing announced
  const std::string typed{"\xFF\xFD\x01q\r", 5};
  writeBytes(caller, typed);
  // Bytes from the BBS that look like telnet commands reach the door unchanged, and bytes the door
  // sends go out without doubling or escaping.
  EXPECT_EQ(receive(*link, typed.size()), typed);
  link->send(std::string("\xFF\xDB", 2));
  EXPECT_EQ(readBytes(caller, 2), std::string("\xFF\xDB", 2));
  closesocket(caller);
  // Once the BBS closes its end, the link must notice within a second, and its error text then
  // records a communications error.
  EXPECT_TRUE(eventually([&] { return !link->isConnected(); }, 1000));
  EXPECT_NE(link->errorText.str().find("Error in communications("), std::string::npos) << link->errorText.str();
}

}  // namespace

}  // namespace comm

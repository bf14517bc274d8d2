// The telnet link on a real Winsock connection, the way a BBS hands it over:
// the accepted socket's handle number.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "base/win32/Handle.h"
#include "comm/LineIo.h"
#include "comm/TelnetLink.h"
#include "comm/win32/LineTraits.h"

namespace comm {

namespace {

// Will echo and will binary, then will suppress-go-ahead.
const std::string kAnnouncements{"\xFF\xFB\x01\xFF\xFB\x00\xFF\xFB\x03", 9};

class TelnetLinkWin32 : public ::testing::Test {
 protected:
  void attach() {
    ASSERT_NE(pair.door, INVALID_SOCKET);
    link.keepOpen = true;
    link.attach(pair.doorHandle());
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
    ASSERT_EQ(readBytes(pair.caller, kAnnouncements.size()), kAnnouncements);
  }

  SocketPair pair;
  TelnetLink link;  // after pair: it goes first
};

TEST_F(TelnetLinkWin32, TheAcceptedSocketGoesThroughWinsock) {
  EXPECT_TRUE(lineEndFor(pair.doorHandle()).socket);
  attach();
  EXPECT_TRUE(link.isConnected());
}

TEST_F(TelnetLinkWin32, BytesBothWaysWithTelnetCommandsTakenOutAndAnswered) {
  attach();
  writeBytes(pair.caller, std::string("A\xFF\xFF" "B\xFF\xFD\x18\xFF\xFD\x01\xFF\xFE\x00" "C", 14));
  EXPECT_EQ(receive(link, 4), std::string("A\xFF" "BC"));
  // DO 24 refused; DO ECHO answers our WILL; DONT BINARY is granted.
  EXPECT_EQ(readBytes(pair.caller, 6), std::string("\xFF\xFC\x18\xFF\xFC\x00", 6));
  link.send(std::string("\x01\xFF\x02", 3));
  EXPECT_EQ(readBytes(pair.caller, 4), std::string("\x01\xFF\xFF\x02", 4));
  // A command cut between two reads is still a command.
  writeBytes(pair.caller, "x\xFF");
  EXPECT_EQ(receive(link, 1), "x");
  writeBytes(pair.caller, std::string("\xFD\x18y", 3));
  EXPECT_EQ(receive(link, 1), "y");
  EXPECT_EQ(readBytes(pair.caller, 3), "\xFF\xFC\x18");
}

TEST_F(TelnetLinkWin32, LargeOutputAndAFullInputQueueLoseNothing) {
  attach();
  std::string payload;
  for (int i = 0; i < 150000; ++i) payload.push_back(static_cast<char>(i % 7 == 0 ? 0xFF : 'a' + i % 26));
  std::string expected;
  for (char c : payload) expected += c == '\xFF' ? std::string("\xFF\xFF") : std::string(1, c);
  std::string received;
  std::thread caller([&] { received = readBytes(pair.caller, expected.size(), 5000); });
  link.send(payload);
  caller.join();
  EXPECT_TRUE(received == expected) << received.size() << " of " << expected.size();

  const std::string flood(40000, 'k');
  std::thread typist([&] { writeBytes(pair.caller, flood); });
  // More than the input queue holds: the reader stops at a full queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(receive(link, flood.size()), flood);
  typist.join();
}

TEST_F(TelnetLinkWin32, InputEventIsSetExactlyWhileInputWaits) {
  attach();
  const HANDLE ready = handleOf(link.inputWaitable());
  ASSERT_NE(ready, nullptr);
  EXPECT_FALSE(signalled(ready, 50));
  writeBytes(pair.caller, "kl");
  EXPECT_TRUE(signalled(ready, 2000));
  EXPECT_EQ(receive(link, 1), "k");
  EXPECT_TRUE(signalled(ready, 0));
  EXPECT_EQ(link.receive(), 'l');
  EXPECT_FALSE(signalled(ready, 0));
}

TEST_F(TelnetLinkWin32, HangUpIsSeenWithinASecondAndNothingSpins) {
  attach();
  const HANDLE ready = handleOf(link.inputWaitable());
  pair.hangUp();
  const std::int64_t start = nowMs();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
  EXPECT_LT(nowMs() - start, 1000);
  EXPECT_TRUE(signalled(ready, 0));
  EXPECT_EQ(link.errorText.view().substr(0, 29), "Error in communications(1), #") << link.errorText.str();
  const std::int64_t before = nowMs();
  EXPECT_EQ(link.receive(), '\0');
  link.send("still talking");
  EXPECT_LT(nowMs() - before, 100);
  const double cpuBefore = processCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LT(processCpuMs() - cpuBefore, 60.0);
}

TEST_F(TelnetLinkWin32, WorkersStopPromptlyAndStartAgain) {
  attach();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // both workers waiting
  const std::int64_t start = nowMs();
  link.release();
  EXPECT_LT(nowMs() - start, 500);
  EXPECT_FALSE(link.inputWaitable().valid());
  // The socket is as it was: a new link takes it up again.
  TelnetLink again(TelnetLink::Telnet::Raw);
  again.keepOpen = true;
  again.attach(pair.doorHandle());
  again.send("again");
  EXPECT_EQ(readBytes(pair.caller, 5), "again");
}

TEST_F(TelnetLinkWin32, IdleWorkersUseNoProcessor) {
  attach();
  const double cpuBefore = processCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LT(processCpuMs() - cpuBefore, 60.0);
  writeBytes(pair.caller, "z");
  EXPECT_EQ(receive(link, 1), "z");
}

// The BBS's socket after the door let go of it: still open and in its
// blocking mode (a recv waits for data instead of failing at once).
TEST(TelnetLinkWin32Release, TheBbsSocketStaysOpenAndBlocking) {
  SocketPair pair;
  {
    TelnetLink link;
    link.keepOpen = true;
    link.attach(pair.doorHandle());
    link.send("hello");
    EXPECT_EQ(readBytes(pair.caller, kAnnouncements.size() + 5).substr(kAnnouncements.size()), "hello");
  }
  EXPECT_TRUE(handleIsOpen(reinterpret_cast<HANDLE>(pair.door)));
  std::string got;
  int error = 0;
  std::thread bbs([&] {
    char buffer[32];
    const int n = recv(pair.door, buffer, sizeof buffer, 0);
    if (n > 0) got.assign(buffer, static_cast<std::size_t>(n));
    if (n < 0) error = WSAGetLastError();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  writeBytes(pair.caller, "back at the BBS");
  bbs.join();
  EXPECT_EQ(error, 0);
  EXPECT_EQ(got, "back at the BBS");
  writeBytes(pair.door, "bye");
  EXPECT_EQ(readBytes(pair.caller, 3), "bye");
}

TEST(TelnetLinkWin32Attach, AHandleNothingHoldsFailsCleanly) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(event);  // now a number nothing holds
  TelnetLink link;
  link.keepOpen = true;
  link.attach(handleNumberOf(event));
  EXPECT_TRUE(link.initFailed);
  EXPECT_FALSE(link.isConnected());
  // The system's text for ERROR_INVALID_HANDLE (Wine words it its own way).
  EXPECT_TRUE(link.errorText.view().starts_with("Error in initializing socket, #6 / ")) << link.errorText.str();
  EXPECT_GT(link.errorText.view().size(), 36u) << link.errorText.str();
  const std::int64_t start = nowMs();
  EXPECT_EQ(link.receive(), '\0');
  link.send("x");
  EXPECT_LT(nowMs() - start, 100);
}

TEST(TelnetLinkWin32Attach, WithoutKeepOpenTheSocketIsClosed) {
  SocketPair pair;
  {
    TelnetLink link;
    link.attach(pair.doorHandle());
    EXPECT_EQ(readBytes(pair.caller, kAnnouncements.size()), kAnnouncements);
  }
  EXPECT_EQ(readBytes(pair.caller, 1, 1000), "");  // the caller sees the end
  pair.door = INVALID_SOCKET;
}

// A BBS may make its sockets without overlapped I/O. Each worker then
// blocks in recv or send, and the stop cancels the call it waits in.
TEST(TelnetLinkWin32Blocking, ASocketWithoutOverlappedIoWorksAndStops) {
  socketLayerStart();
  SOCKET listener = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int len = sizeof a;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), len), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
  SOCKET caller = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(connect(caller, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  SOCKET door = accept(listener, nullptr, nullptr);  // takes the listener's attributes
  closesocket(listener);
  ASSERT_NE(door, INVALID_SOCKET);
  const LineTraits traits = lineTraitsOf(lineEndFor(handleNumberOf(door)));
  EXPECT_TRUE(traits.winsock);
  EXPECT_FALSE(traits.overlapped);
  {
    TelnetLink link;
    link.keepOpen = true;
    link.attach(handleNumberOf(door));
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
    EXPECT_EQ(readBytes(caller, kAnnouncements.size()), kAnnouncements);
    writeBytes(caller, "hi\xFF\xFF");
    EXPECT_EQ(receive(link, 3), "hi\xFF");
    link.send("\xFFok");
    EXPECT_EQ(readBytes(caller, 4), "\xFF\xFFok");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the reader blocks in recv
    const std::int64_t start = nowMs();
    link.release();
    EXPECT_LT(nowMs() - start, 500);
    TelnetLink again(TelnetLink::Telnet::Raw);
    again.keepOpen = true;
    again.attach(handleNumberOf(door));
    closesocket(caller);
    EXPECT_TRUE(eventually([&] { return !again.isConnected(); }, 1000));
  }
  EXPECT_TRUE(handleIsOpen(reinterpret_cast<HANDLE>(door)));
  closesocket(door);
}

}  // namespace

}  // namespace comm

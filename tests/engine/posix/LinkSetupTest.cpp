/*
 * Checks which link openSessionLink builds for each CallerLineKind, and how it behaves on the
 * wire. Telnet gets a TelnetLink that announces itself first. Serial gets a SerialLink that passes
 * bytes unchanged. RawSocket gets a TelnetLink with no telnet handling either way. ConnectBack
 * dials a loopback port rather than using the handed-over descriptor, and a refused dial becomes a
 * quiet start-up stop. Each test gets a fresh socket pair: the door end is stored as the session's
 * line, and the test plays the caller or BBS on the other end. TearDown releases the link before
 * closing both ends.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <span>
#include <string>
#include <thread>

#include "base/posix/Descriptor.h"
#include "comm/CommLink.h"
#include "comm/ConnectBackLink.h"
#include "comm/TelnetLink.h"
#include "comm/SerialLink.h"
#include "console/Clock.h"
#include "engine/DoorContext.h"
#include "engine/LinkSetup.h"
#include "engine/ProcessExit.h"
#include "engine/StartupMessage.h"
#include "engine/Session.h"

using namespace engine;

namespace {

// Returns whatever arrived before `want` bytes were read, two seconds passed with nothing to read,
// or the peer closed, so a short result shows as a failed comparison rather than a hang.
std::string readFor(int fd, std::size_t want) {
  std::string got;
  char buffer[256];
  pollfd p{fd, POLLIN, 0};
  while (got.size() < want && poll(&p, 1, 2000) > 0) {
    // Never asks for more than is still wanted: with want 19, at most 19 bytes are read, so later
    // bytes stay in the socket for the next call.
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, want - got.size()));
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// The session as start-up leaves it for a caller on a descriptor the BBS
// handed over; put back afterwards.
class LinkSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    door = ends[0];
    caller = ends[1];
    session().line.handle = door;
  }
  void TearDown() override {
    // Tests that already released call this again, so releasing with no link open has to be
    // harmless.
    releaseSessionLink();
    close(door);
    close(caller);
  }

  DoorContextScope contextScope;
  int door = -1;
  int caller = -1;
};

TEST_F(LinkSetupTest, ATelnetCallerGetsATelnetLinkOnTheHandedOverSocket) {
  openSessionLink({CallerLineKind::Telnet, door});
  ASSERT_NE(dynamic_cast<comm::TelnetLink*>(callerLink().get()), nullptr);
  EXPECT_TRUE(callerLink()->keepOpen);
  EXPECT_FALSE(callerLink()->initFailed);
  // The nine opening bytes of a telnet link, checked exactly and before anything else.
  EXPECT_EQ(readFor(caller, 9), std::string("\xFF\xFB\x01\xFF\xFB\x00\xFF\xFB\x03", 9));

  // Both of its workers run: keys come in, screens go out.
  ASSERT_EQ(write(caller, "p", 1), 1);
  pollfd p{descriptorOf(callerLink()->inputWaitable()), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(callerLink()->receive(), 'p');

  // Recorded before the link is released, so the check afterwards shows the link leaves the BBS's
  // descriptor flags as it found them.
  const int flags = fcntl(door, F_GETFL);
  callerLink()->send("Thanks for playing!");
  releaseSessionLink();  // the last screen still reaches the caller
  EXPECT_EQ(callerLink(), nullptr);
  EXPECT_EQ(readFor(caller, 19), "Thanks for playing!");
  EXPECT_NE(fcntl(door, F_GETFD), -1);  // the BBS's socket stays open
  EXPECT_EQ(fcntl(door, F_GETFL), flags);
}

TEST_F(LinkSetupTest, OtherwiseASerialLinkThatPassesBytesUnchanged) {
  openSessionLink({CallerLineKind::Serial, door});
  ASSERT_NE(dynamic_cast<comm::SerialLink*>(callerLink().get()), nullptr);
  EXPECT_TRUE(callerLink()->keepOpen);
  callerLink()->send("\xFF");
  EXPECT_EQ(readFor(caller, 1), "\xFF");
  ASSERT_EQ(write(caller, "\xFF", 1), 1);
  pollfd p{descriptorOf(callerLink()->inputWaitable()), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  EXPECT_EQ(callerLink()->receive(), '\xFF');
}

TEST_F(LinkSetupTest, ARawSocketGetsNoTelnetEitherWay) {
  openSessionLink({CallerLineKind::RawSocket, door});
  // Same link type as Telnet, but the sends and receives below show none of its telnet handling.
  ASSERT_NE(dynamic_cast<comm::TelnetLink*>(callerLink().get()), nullptr);
  callerLink()->send("\xFF");
  EXPECT_EQ(readFor(caller, 1), "\xFF");  // no announcements before it
  pollfd more{caller, POLLIN, 0};
  EXPECT_EQ(poll(&more, 1, 100), 0) << "sent once, not doubled";
  ASSERT_EQ(write(caller, "\xFF\xFD\x01", 3), 3);
  std::string got;
  pollfd p{descriptorOf(callerLink()->inputWaitable()), POLLIN, 0};
  // After each wake-up, drains every byte already waiting, until three have arrived or two seconds
  // pass with no input.
  while (got.size() < 3 && poll(&p, 1, 2000) == 1)
    while (callerLink()->inputWaiting()) got += callerLink()->receive();
  EXPECT_EQ(got, std::string("\xFF\xFD\x01", 3));
}

// The real clock, counting the session's waits that listen for room to send.
class RoomWaitClock final : public console::Clock {
 public:
  console::LocalTime now() override { return console::systemClock().now(); }
  std::int64_t monotonicMs() override { return console::systemClock().monotonicMs(); }
  void sleepMs(int ms) override { console::systemClock().sleepMs(ms); }
  bool waitForAny(std::span<const Waitable> items, int ms) override {
    // callerLink() can be null here, so it is checked before its waitable is compared.
    if (callerLink() && std::find(items.begin(), items.end(), callerLink()->roomWaitable()) != items.end())
      ++roomWaits;
    return console::systemClock().waitForAny(items, ms);
  }
  std::atomic<int> roomWaits{0};
};

// A caller who takes no output holds the door in the session's own wait:
// everything arrives once the caller reads, and a caller who is gone ends
// the send long before the send stall would.
TEST_F(LinkSetupTest, ASendTheCallerDoesNotTakeWaitsInTheSessionLoop) {
  // With 4 KB buffers at both ends, 200000 bytes cannot fit in the kernel, so the send must wait
  // for room while the reader sleeps.
  int small = 4096;
  setsockopt(door, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  setsockopt(caller, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  RoomWaitClock clock;
  doorContext().setClock(&clock);
  openSessionLink({CallerLineKind::RawSocket, door});

  const std::string screens(200000, 's');
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    got = readFor(caller, screens.size());
  });
  callerLink()->send(screens);
  reader.join();
  EXPECT_EQ(got.size(), screens.size());
  // At least one of those waits went through the session's clock, not a blocking write.
  EXPECT_GT(clock.roomWaits.load(), 0);

  std::thread leaves([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Shutting down the caller's end mid-send must end the send promptly and leave the link
    // disconnected.
    shutdown(caller, SHUT_RDWR);
  });
  const auto start = std::chrono::steady_clock::now();
  callerLink()->send(screens);
  leaves.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(callerLink()->isConnected());
  releaseSessionLink();
  // The counting clock is local to this test, so the default clock is restored before it goes
  // away.
  doorContext().setClock(nullptr);
}

// A port on 127.0.0.1 with a listener, the way a BBS waits for its door.
int listenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Port zero in the zeroed address lets the kernel choose; getsockname then reads back the port
  // it chose.
  bind(fd, reinterpret_cast<sockaddr*>(&a), len);
  listen(fd, 1);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

TEST_F(LinkSetupTest, AConnectBackPortWinsOverTheHandedOverDescriptor) {
  int port = 0;
  const int listener = listenOnLoopback(port);
  openSessionLink({CallerLineKind::ConnectBack, door, static_cast<std::uint16_t>(port)});
  ASSERT_NE(dynamic_cast<comm::ConnectBackLink*>(callerLink().get()), nullptr);
  const int bbs = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(bbs, 0);
  callerLink()->send("\xFF");
  EXPECT_EQ(readFor(bbs, 1), "\xFF");  // no telnet doubling, no announcements
  releaseSessionLink();
  close(bbs);
  close(listener);
}

TEST_F(LinkSetupTest, NothingAnsweringOnTheConnectBackPortIsAStartUpStop) {
  int port = 0;
  // The port is closed again at once, so nothing answers there when the door dials back.
  close(listenOnLoopback(port));
  std::string said;
  setStartupMessageSink([&](std::string_view text) { said += text; });
  const SessionStop stop = openSessionLink({CallerLineKind::ConnectBack, door, static_cast<std::uint16_t>(port)});
  // Reset before the checks, so a failed assertion leaves no sink pointing at the local string.
  setStartupMessageSink(nullptr);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->code, 0);
  EXPECT_EQ(stop->ending, Ending::Quiet);
  EXPECT_EQ(callerLink(), nullptr);
  EXPECT_NE(said.find("ERROR: Unable to connect to the BBS at 127.0.0.1:" + std::to_string(port)), std::string::npos)
      << said;
}

}  // namespace

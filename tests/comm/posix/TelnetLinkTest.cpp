#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/posix/Descriptor.h"
#include "LinkTestSupport.h"
#include "comm/TelnetLink.h"

namespace comm {

namespace {

// Will echo and will binary, then will suppress-go-ahead for plain telnet clients.
const std::string kAnnouncements{"\xFF\xFB\x01\xFF\xFB\x00\xFF\xFB\x03", 9};

class TelnetLinkTest : public ::testing::Test {
 protected:
  void attach(bool keepOpen = true) {
    link.keepOpen = keepOpen;
    link.attach(pair.door);
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
    ASSERT_EQ(readBytes(pair.caller, kAnnouncements.size()), kAnnouncements);
  }

  SocketPair pair;
  TelnetLink link;  // after pair: it goes first
};

TEST_F(TelnetLinkTest, AttachAnnouncesEchoAndBinaryFirst) {
  attach();
  EXPECT_TRUE(link.isConnected());
}

TEST_F(TelnetLinkTest, InputLosesCommandsAndRequestsAreAnswered) {
  attach();
  writeBytes(pair.caller, std::string("A\xFF\xFF" "B\xFF\xFD\x18\xFF\xFD\x01\xFF\xFE\x00" "C", 15));
  EXPECT_EQ(receive(link, 4), std::string("A\xFF" "BC"));
  // DO 24 refused; DO ECHO answers our WILL and needs no reply; DONT BINARY
  // is granted.
  EXPECT_EQ(readBytes(pair.caller, 6), std::string("\xFF\xFC\x18\xFF\xFC\x00", 6));
  EXPECT_FALSE(readable(pair.caller, 50));
}

TEST_F(TelnetLinkTest, CommandCutBetweenReadsIsStillACommand) {
  attach();
  writeBytes(pair.caller, "x\xFF");
  EXPECT_EQ(receive(link, 1), "x");
  writeBytes(pair.caller, "\xFD");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  writeBytes(pair.caller, std::string("\x18y", 2));
  EXPECT_EQ(receive(link, 1), "y");
  EXPECT_EQ(readBytes(pair.caller, 3), "\xFF\xFC\x18");
}

TEST_F(TelnetLinkTest, OutputDoubles255) {
  attach();
  link.send(std::string("\x01\xFF\x02", 3));
  EXPECT_EQ(readBytes(pair.caller, 4), std::string("\x01\xFF\xFF\x02", 4));
}

// The caller's end of a telnet stream, decoded: data bytes and commands.
struct CallerView {
  std::string data;
  std::vector<std::string> commands;
  bool malformed = false;
};

CallerView decodeStream(const std::string& s) {
  CallerView view;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) != 0xFF) {
      view.data.push_back(s[i]);
      continue;
    }
    if (i + 1 >= s.size()) {
      view.malformed = true;
      break;
    }
    const auto verb = static_cast<unsigned char>(s[i + 1]);
    if (verb == 0xFF) {
      view.data.push_back(s[i]);
      ++i;
    } else if (verb >= 251 && i + 2 < s.size()) {
      view.commands.push_back(s.substr(i, 3));
      i += 2;
    } else {
      view.malformed = true;
      break;
    }
  }
  return view;
}

TEST_F(TelnetLinkTest, PartialSendsKeepTheStreamWhole) {
  int small = 2048;
  ASSERT_EQ(setsockopt(pair.door, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  attach();

  // Many 255s, so that writes often end between the two halves of one.
  std::string payload;
  for (int i = 0; i < 150000; ++i) payload.push_back(static_cast<char>(i % 7 == 0 ? 0xFF : 'a' + i % 26));

  std::string received;
  std::atomic<bool> done{false};
  std::thread caller([&] {
    char buffer[333];
    int requests = 0;
    while (!done.load()) {
      // Option requests while output is in flight: their replies must land
      // between whole bytes, never inside a doubled 255.
      if (requests < 40) {
        const char request[] = {'\xFF', '\xFD', static_cast<char>(100 + requests++)};
        (void)!write(pair.caller, request, 3);
      }
      if (!readable(pair.caller, 200)) continue;
      const ssize_t n = read(pair.caller, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });

  link.send(payload);  // more than the queue holds
  link.flush(10000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last replies
  done = true;
  caller.join();

  const CallerView view = decodeStream(received);
  EXPECT_FALSE(view.malformed);
  EXPECT_EQ(view.data.size(), payload.size());
  EXPECT_TRUE(view.data == payload);
  EXPECT_EQ(view.commands.size(), 40u);
  for (const std::string& c : view.commands) EXPECT_EQ(c.substr(0, 2), "\xFF\xFC");  // WONT each
}

TEST_F(TelnetLinkTest, AFullInputQueueLosesNothing) {
  attach();
  const std::string flood(40000, 'k');
  std::thread caller([&] { writeBytes(pair.caller, flood); });
  // More than the input queue holds: the reader stops at a full queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(receive(link, flood.size()), flood);
  caller.join();
}

TEST_F(TelnetLinkTest, NotifyDescriptorIsReadableExactlyWhileInputWaits) {
  attach();
  const int fd = descriptorOf(link.inputWaitable());
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(readable(fd, 50));
  writeBytes(pair.caller, "kl");
  EXPECT_TRUE(readable(fd, 2000));
  EXPECT_TRUE(eventually([&] { return link.inputWaiting(); }));
  EXPECT_TRUE(eventually([&] { return receive(link, 1) == "k"; }));
  EXPECT_TRUE(readable(fd, 0));  // one byte still queued
  EXPECT_EQ(link.receive(), 'l');
  EXPECT_FALSE(readable(fd, 0));
}

TEST_F(TelnetLinkTest, HangUpIsSeenAtOnceAndNothingSpins) {
  attach();
  const int fd = descriptorOf(link.inputWaitable());
  pair.hangUp();
  const std::int64_t start = nowMs();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
  EXPECT_LT(nowMs() - start, 1000);
  EXPECT_TRUE(readable(fd, 0));
  EXPECT_EQ(link.errorText.view().substr(0, 29), "Error in communications(1), #");

  const std::int64_t before = nowMs();
  EXPECT_EQ(link.receive(), '\0');
  link.send("still talking");  // queues or drops; never waits
  EXPECT_LT(nowMs() - before, 100);

  const double cpuBefore = processCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LT(processCpuMs() - cpuBefore, 60.0);
}

TEST(TelnetLinkRelease, KeepOpenLeavesTheDescriptorAndItsBlockingModeAsFound) {
  for (int extra : {0, O_NONBLOCK}) {
    SocketPair pair;
    ASSERT_EQ(fcntl(pair.door, F_SETFL, statusFlags(pair.door) | extra), 0);
    const int flagsBefore = statusFlags(pair.door);
    {
      TelnetLink link;
      link.keepOpen = true;
      link.attach(pair.door);
      link.send("hello");
      EXPECT_EQ(readBytes(pair.caller, kAnnouncements.size() + 5).substr(kAnnouncements.size()), "hello");
    }
    EXPECT_TRUE(descriptorIsOpen(pair.door));
    EXPECT_EQ(statusFlags(pair.door), flagsBefore);
    // And the BBS can go on using it.
    writeBytes(pair.door, "back at the BBS");
    EXPECT_EQ(readBytes(pair.caller, 15), "back at the BBS");
  }
}

TEST(TelnetLinkRelease, WithoutKeepOpenTheSocketIsClosed) {
  SocketPair pair;
  {
    TelnetLink link;
    link.attach(pair.door);
  }
  EXPECT_FALSE(descriptorIsOpen(pair.door));
  pair.door = -1;
}

TEST(TelnetLinkRelease, WorkersStopWellWithinASecond) {
  SocketPair pair;
  TelnetLink link;
  link.keepOpen = true;
  link.attach(pair.door);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // both workers asleep in poll
  const std::int64_t start = nowMs();
  link.release();
  EXPECT_LT(nowMs() - start, 1000);
  EXPECT_EQ(descriptorOf(link.inputWaitable()), -1);
  EXPECT_TRUE(link.isConnected());  // stopped, not hung up
  // Nothing of the link reads the socket any more: the BBS has it to itself.
  writeBytes(pair.caller, "for the BBS");
  EXPECT_EQ(readBytes(pair.door, 11), "for the BBS");
}

TEST(TelnetLinkAttach, ABadDescriptorFailsCleanly) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  close(fds[1]);  // fds[0] is now a number nothing holds
  TelnetLink link;
  link.keepOpen = true;
  link.attach(fds[0]);
  EXPECT_TRUE(link.initFailed);
  EXPECT_FALSE(link.isConnected());
  EXPECT_EQ(link.errorText.str(), "Error in initializing socket, #9 / Bad file descriptor");
  const std::int64_t start = nowMs();
  EXPECT_EQ(link.receive(), '\0');
  link.send("x");
  EXPECT_LT(nowMs() - start, 100);
}

// Nothing to pump is no hang-up: the engine would end the session on it.
TEST(TelnetLinkAttach, ALinkNotYetAttachedIsNoHangUp) {
  TelnetLink link;
  EXPECT_TRUE(link.isConnected());
  EXPECT_FALSE(link.inputWaiting());
  EXPECT_FALSE(link.inputWaitable().valid());
  link.release();
  EXPECT_TRUE(link.isConnected());
}

}  // namespace

// A passthru socket: the BBS does telnet with the caller, so the door's side
// is 8-bit clean and any command of ours would reach the caller as garbage.
class RawSocketLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link.keepOpen = true;
    link.attach(pair.door);
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
  }

  SocketPair pair;
  TelnetLink link{TelnetLink::Telnet::Raw};
};

TEST_F(RawSocketLinkTest, NothingIsAnnouncedAnd255GoesOnceEachWay) {
  EXPECT_FALSE(readable(pair.caller, 100));
  // What would be telnet commands are the caller's bytes, and none is answered.
  const std::string typed{"\xFF\xFD\x18q\xFF\xFF\xFBz", 8};
  writeBytes(pair.caller, typed);
  EXPECT_EQ(receive(link, typed.size()), typed);
  link.send(std::string("\x01\xFF\x02\xFF", 4));
  EXPECT_EQ(readBytes(pair.caller, 4), std::string("\x01\xFF\x02\xFF", 4));
  EXPECT_FALSE(readable(pair.caller, 50));
}

}  // namespace comm

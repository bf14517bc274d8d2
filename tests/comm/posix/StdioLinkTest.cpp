/*
 * Tests StdioLink, which moves bytes between an input descriptor and an output descriptor, here
 * pipes or a pseudo-terminal. The fixture declares its pipes before the link because members are
 * built in declaration order and the link is built from their descriptors. The tests cover raw
 * bytes passing both ways with no telnet handling, end of input or a closed reader counting as a
 * hang-up, release leaving both descriptors open, and a terminal on input made raw while attached
 * and restored afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/posix/Descriptor.h"
#include "LinkTestSupport.h"
#include "PseudoTerminal.h"
#include "comm/StdioLink.h"

namespace comm {

namespace {

// Owns both ends of a pipe; a test closes one end early to act out the caller leaving, and the
// destructor then skips that end because it is -1.
struct Pipe {
  int readEnd = -1, writeEnd = -1;
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      readEnd = ends[0];
      writeEnd = ends[1];
    }
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (readEnd >= 0) close(readEnd);
    readEnd = -1;
  }
  void closeWrite() {
    if (writeEnd >= 0) close(writeEnd);
    writeEnd = -1;
  }
};

class StdioLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    link.keepOpen = true;
    link.attach(12345);  // the handle means nothing here
    ASSERT_FALSE(link.initFailed);
  }

  Pipe keys;    // caller -> door's input
  Pipe screen;  // door's output -> caller
  StdioLink link{keys.readEnd, screen.writeEnd};
};

TEST_F(StdioLinkTest, RawBytesBothWays) {
  const std::string typed{"\xFF\xFD\x01q\r", 5};  // no telnet here: all data
  writeBytes(keys.writeEnd, typed);
  EXPECT_EQ(receive(link, typed.size()), typed);
  link.send(std::string("\xFF\x1B[0m", 5));
  EXPECT_EQ(readBytes(screen.readEnd, 5), std::string("\xFF\x1B[0m", 5));
}

TEST_F(StdioLinkTest, EndOfInputIsAHangUp) {
  // Closing the only write end gives the link's reader end of file, which must count as a hang-up.
  keys.closeWrite();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
  EXPECT_TRUE(readable(descriptorOf(link.inputWaitable()), 0));
  EXPECT_EQ(link.receive(), '\0');
}

TEST_F(StdioLinkTest, OutputWithNoOneReadingIsAHangUpNotASignal) {
  // With no reader left, a write fails with EPIPE or raises SIGPIPE; the test passes only if the
  // link reports a hang-up and the process is not ended by the signal.
  screen.closeRead();
  link.send("into the void");
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
}

TEST(StdioLinkRelease, ClosesNeitherDescriptor) {
  Pipe keys;
  Pipe screen;
  {
    StdioLink link{keys.readEnd, screen.writeEnd};
    link.attach(0);
    link.release();
  }
  EXPECT_TRUE(descriptorIsOpen(keys.readEnd));
  EXPECT_TRUE(descriptorIsOpen(screen.writeEnd));
}

// A stdio link whose workers never started has nothing to pump, which is
// no hang-up; the same link released after a live session is none either.
TEST(StdioLinkRelease, NothingToPumpIsNoHangUp) {
  Pipe keys;
  Pipe screen;
  StdioLink link{keys.readEnd, screen.writeEnd};
  EXPECT_TRUE(link.isConnected());
  EXPECT_EQ(link.receive(), '\0');
  link.attach(0);
  ASSERT_TRUE(link.isConnected());
  link.release();
  EXPECT_TRUE(link.isConnected());
  EXPECT_FALSE(link.inputWaitable().valid());
}

TEST(StdioLinkTty, ATerminalOnInputIsRawWhileAttachedAndGivenBack) {
  PseudoTerminal pty;
  ASSERT_GE(pty.door, 0);
  const termios before = pty.mode();
  {
    StdioLink link(pty.door, pty.door);
    link.keepOpen = true;
    link.attach(0);
    EXPECT_EQ(pty.mode().c_lflag & (ICANON | ECHO | ISIG), 0u);
    writeBytes(pty.caller, "\x03x");  // Ctrl-C is a key, not a signal
    EXPECT_EQ(receive(link, 2), "\x03x");
    link.send("\n");
    EXPECT_EQ(readBytes(pty.caller, 1), "\n");  // no CR added
  }
  const termios after = pty.mode();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_TRUE(descriptorIsOpen(pty.door));
}

}  // namespace

}  // namespace comm

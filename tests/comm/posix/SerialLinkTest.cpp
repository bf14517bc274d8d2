#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/posix/Descriptor.h"
#include "LinkTestSupport.h"
#include "PseudoTerminal.h"
#include "comm/SerialLink.h"
#include "comm/posix/SerialPortPosix.h"

namespace comm {

namespace {

class SerialLinkTest : public ::testing::Test {
 protected:
  void attach() {
    ASSERT_GE(pty.door, 0);
    link.keepOpen = true;
    link.attach(pty.door);
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
  }

  PseudoTerminal pty;
  SerialLink link;
};

TEST_F(SerialLinkTest, AttachMakesTheLineRaw8N1AndBytesPassUnchanged) {
  ASSERT_GE(pty.door, 0);
  ASSERT_NE(pty.mode().c_lflag & ICANON, 0u);  // a fresh tty edits lines
  attach();
  const termios t = pty.mode();
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);

  // No line editing, no signal keys, no telnet: every byte is the caller's.
  const std::string keys{"ab\x03\x1A\xFF\xFD\x01\r", 8};
  writeBytes(pty.caller, keys);
  EXPECT_EQ(receive(link, keys.size()), keys);
  const std::string screen{"\x1B[2J\xFF\n\r", 8};
  link.send(screen);
  EXPECT_EQ(readBytes(pty.caller, screen.size()), screen);
}

TEST_F(SerialLinkTest, ReleaseGivesTheLineBackAsFound) {
  ASSERT_GE(pty.door, 0);
  const termios before = pty.mode();
  const int flagsBefore = statusFlags(pty.door);
  {
    SerialLink attached;
    attached.keepOpen = true;
    attached.attach(pty.door);
    attached.send("still here");
    EXPECT_EQ(readBytes(pty.caller, 10), "still here");
  }
  EXPECT_TRUE(descriptorIsOpen(pty.door));
  EXPECT_EQ(statusFlags(pty.door), flagsBefore);
  const termios after = pty.mode();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
}

// A pseudo-terminal keeps 8 bits and no parity whatever it is told, so the
// mode the link writes is checked as made.
TEST(SerialLineMode, DataBitsParityAndStopBits) {
  struct Case {
    char parity;
    int dataBits;
    tcflag_t size;
    tcflag_t parityBits;
  };
  const Case cases[] = {
      {'N', 8, CS8, 0},
      {'E', 7, CS7, PARENB},
      {'O', 8, CS8, PARENB | PARODD},
      {'M', 5, CS5, PARENB | PARODD | CMSPAR},
  };
  for (const Case& c : cases) {
    termios mode{};
    mode.c_cflag = CSTOPB | CS6 | PARENB;
    mode.c_lflag = ICANON | ECHO | ISIG;
    mode.c_iflag = INPCK | ICRNL | IXON;
    cfsetospeed(&mode, B9600);
    ASSERT_TRUE(ttyComposeLine(mode, -1, c.parity, c.dataBits)) << c.parity;
    EXPECT_EQ(mode.c_cflag & CSIZE, c.size) << c.parity;
    EXPECT_EQ(mode.c_cflag & (PARENB | PARODD | CMSPAR), c.parityBits) << c.parity;
    EXPECT_EQ(mode.c_cflag & CSTOPB, 0u);  // always one stop bit
    EXPECT_EQ(mode.c_iflag & (INPCK | ICRNL | IXON), 0u);  // parity not checked, bytes as sent
    EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(cfgetospeed(&mode), static_cast<speed_t>(B9600));  // rate kept
  }
  termios mode{};
  EXPECT_TRUE(ttyComposeLine(mode, 115200, 'N', 8));
  EXPECT_EQ(cfgetospeed(&mode), static_cast<speed_t>(B115200));
  EXPECT_FALSE(ttyComposeLine(mode, 100, 'N', 8));
  EXPECT_FALSE(ttyComposeLine(mode, 2400, 'N', 9));
}

TEST_F(SerialLinkTest, ADeviceWithoutModemLinesStaysConnected) {
  attach();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past a carrier check
  EXPECT_TRUE(link.isConnected());  // no carrier line to watch: the line itself tells
}

TEST_F(SerialLinkTest, HangUpIsSeenAtOnceAndNothingSpins) {
  attach();
  pty.hangUp();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
  EXPECT_TRUE(readable(descriptorOf(link.inputWaitable()), 0));
  const std::int64_t start = nowMs();
  EXPECT_EQ(link.receive(), '\0');
  link.send("anyone?");
  EXPECT_LT(nowMs() - start, 100);
  const double cpuBefore = processCpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LT(processCpuMs() - cpuBefore, 60.0);
}

TEST_F(SerialLinkTest, OutputThatNoOneReadsDoesNotHoldUpTheStop) {
  attach();
  // Nobody reads the other side, so the terminal fills; the worker waits in
  // poll, or inside a write, which the stop interrupts.
  link.send(std::string(20000, 'z'));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::int64_t start = nowMs();
  link.release();
  EXPECT_LT(nowMs() - start, 500);
}

TEST(SerialLinkPlain, ADescriptorThatIsNoTtyIsAPlainByteLine) {
  SocketPair pair;
  SerialLink link;
  link.keepOpen = true;
  link.attach(pair.door);
  EXPECT_FALSE(link.initFailed);
  EXPECT_TRUE(link.errorText.empty()) << link.errorText.str();
  writeBytes(pair.caller, "\xFF\xFD\x01ok");
  EXPECT_EQ(receive(link, 5), "\xFF\xFD\x01ok");
  link.send("\xFF");
  EXPECT_EQ(readBytes(pair.caller, 1), "\xFF");
  pair.hangUp();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
}

}  // namespace

}  // namespace comm

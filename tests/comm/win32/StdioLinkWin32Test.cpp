// The standard-I/O link on anonymous pipes, as a BBS that redirects the
// door's standard handles gives them: synchronous handles, read and written
// in blocking calls that the stop breaks.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "LinkTestSupport.h"
#include "base/win32/Handle.h"
#include "comm/LineIo.h"
#include "comm/StdioLink.h"

namespace comm {

namespace {

class StdioLinkWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(keys.readEnd, nullptr);
    ASSERT_NE(screen.writeEnd, nullptr);
    link.keepOpen = true;
    link.attach(12345);  // the handle means nothing here
    ASSERT_FALSE(link.initFailed);
  }

  Pipe keys;         // caller -> door's input
  Pipe screen{4096}; // door's output -> caller
  StdioLink link{handleNumberOf(keys.readEnd), handleNumberOf(screen.writeEnd)};
};

TEST_F(StdioLinkWin32, RawBytesBothWays) {
  const std::string typed{"\xFF\xFD\x01q\r\x1A", 6};  // no telnet, no end-of-file key: all data
  writePipe(keys.writeEnd, typed);
  EXPECT_EQ(receive(link, typed.size()), typed);
  link.send(std::string("\xFF\x1B[0m\n", 6));
  EXPECT_EQ(readPipe(screen.readEnd, 6), std::string("\xFF\x1B[0m\n", 6));  // no CR added
  // Output goes while the worker waits in its read.
  link.send("more");
  EXPECT_EQ(readPipe(screen.readEnd, 4), "more");
}

TEST_F(StdioLinkWin32, EndOfInputIsAHangUpWithinASecond) {
  keys.closeWrite();
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
  EXPECT_TRUE(signalled(handleOf(link.inputWaitable()), 0));
  EXPECT_EQ(link.receive(), '\0');
}

TEST_F(StdioLinkWin32, OutputWithNoOneReadingIsAHangUp) {
  screen.closeRead();
  link.send("into the void");
  EXPECT_TRUE(eventually([&] { return !link.isConnected(); }, 1000));
}

TEST_F(StdioLinkWin32, StopBreaksABlockedReadAndABlockedWrite) {
  // Nobody reads the screen: the pipe fills and the writer blocks in its
  // write; the worker blocks in its read of the keys.
  link.send(std::string(20000, 'z'));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::int64_t start = nowMs();
  link.release();
  EXPECT_LT(nowMs() - start, 500);
  EXPECT_FALSE(link.inputWaitable().valid());
  // A new link on the same handles finds the line working.
  StdioLink again{handleNumberOf(keys.readEnd), handleNumberOf(screen.writeEnd)};
  again.keepOpen = true;
  again.attach(0);
  writePipe(keys.writeEnd, "k");
  EXPECT_EQ(receive(again, 1), "k");
}

TEST(StdioLinkWin32Release, ClosesNeitherHandle) {
  Pipe keys;
  Pipe screen;
  {
    StdioLink link{handleNumberOf(keys.readEnd), handleNumberOf(screen.writeEnd)};
    link.attach(0);
    link.release();
  }
  EXPECT_TRUE(handleIsOpen(keys.readEnd));
  EXPECT_TRUE(handleIsOpen(screen.writeEnd));
}

TEST(StdioLinkWin32Default, TakesTheProcessStandardHandles) {
  EXPECT_EQ(nativeHandleOf(standardInputHandle()), GetStdHandle(STD_INPUT_HANDLE));
  EXPECT_EQ(nativeHandleOf(standardOutputHandle()), GetStdHandle(STD_OUTPUT_HANDLE));
}

}  // namespace

}  // namespace comm

// What the door makes of the handle a Windows BBS hands over: a passthru
// socket with no telnet on it, the caller's Enter however it comes, and
// handles that are no caller's line at all.
#include <gtest/gtest.h>

#include <string>

#include "LinkTestSupport.h"
#include "base/win32/Handle.h"
#include "comm/LineIo.h"
#include "comm/TelnetLink.h"

namespace comm {

namespace {

// Fixture: a raw TelnetLink attached to the door end of a loopback pair, with keepOpen set; SetUp
// stops the test, printing the link's error text, if the link failed to start.
class RawSocketWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(pair.door, INVALID_SOCKET);
    link.keepOpen = true;
    link.attach(pair.doorHandle());
    ASSERT_FALSE(link.initFailed) << link.errorText.str();
  }

  SocketPair pair;
  TelnetLink link{TelnetLink::Telnet::Raw};
};

// Nothing reaches the caller after attach, and bytes of 255 pass unchanged both ways: a doubled
// 255 from the caller stays doubled, and a single one the door sends arrives single.
TEST_F(RawSocketWin32, NothingIsAnnouncedAnd255GoesOnceEachWay) {
  EXPECT_FALSE(readable(pair.caller, 100));
  const std::string typed{"\xFF\xFD\x18q\xFF\xFF", 6};
  writeBytes(pair.caller, typed);
  EXPECT_EQ(receive(link, typed.size()), typed);
  link.send(std::string("\x01\xFF\x02", 3));
  EXPECT_EQ(readBytes(pair.caller, 3), std::string("\x01\xFF\x02", 3));
  EXPECT_FALSE(readable(pair.caller, 50));
}

TEST_F(RawSocketWin32, EveryEnterIsOneCr) {
  // The ten bytes 1 CR LF A 2 CR NUL B 3 CR come in as eight, since CR LF and CR NUL each become
  // one CR. In the next write, the LF that opens it still pairs with the earlier CR and is
  // dropped, while the bare LF between C and D turns into a CR.
  writeBytes(pair.caller, std::string("1\r\nA2\r\0B3\r", 10));
  EXPECT_EQ(receive(link, 8), "1\rA2\rB3\r");
  writeBytes(pair.caller, "\nC\nD");
  EXPECT_EQ(receive(link, 3), "C\rD");
}

// A scratch file in the temporary folder, removed when the handle closes.
HANDLE scratchFile() {
  char folder[MAX_PATH];
  char name[MAX_PATH];
  // GetTempFileNameA with a unique value of 0 creates an empty file under a fresh name, which
  // CREATE_ALWAYS then opens with no sharing.
  if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "doo", 0, name)) return INVALID_HANDLE_VALUE;
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

TEST(CallerLineWin32, DiskFilesAndDevicesThatAreNoPortAreRefused) {
  const HANDLE file = scratchFile();
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_NE(callerLineProblem(handleNumberOf(file)).find("disk file"), std::string::npos);
  CloseHandle(file);
  const HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  EXPECT_NE(callerLineProblem(handleNumberOf(nul)), "");
  CloseHandle(nul);
  // A number naming no open handle gets its own fixed reason.
  EXPECT_EQ(callerLineProblem(-1), "no such handle is open");
}

TEST(CallerLineWin32, ASocketAndAPipeAreTaken) {
  SocketPair pair;
  Pipe pipe;
  EXPECT_EQ(callerLineProblem(pair.doorHandle()), "");
  EXPECT_EQ(callerLineProblem(handleNumberOf(pipe.readEnd)), "");
}

TEST(CallerLineWin32, SameLineKnowsAHandleFromAnother) {
  SocketPair pair;
  Pipe pipe;
  EXPECT_TRUE(sameLine(pair.doorHandle(), pair.doorHandle()));
  EXPECT_FALSE(sameLine(pair.doorHandle(), handleNumberOf(pipe.readEnd)));
  EXPECT_FALSE(sameLine(pair.doorHandle(), -1));
}

}  // namespace

}  // namespace comm

// Callers who do not come by telnet: one on a serial line (a pseudo-terminal
// standing in for the modem) and one on the door's standard input and output,
// as BBSes that do the telnet side themselves run doors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "DoorHarness.h"

namespace e2e {
namespace {

// From the menu out by Q and Q: the door ends with 0 and leaves the bulletin.
void leaveFromTheMenu(Caller& caller, DoorProcess& door, const DoorFolders& folders) {
  ASSERT_TRUE(caller.expect("P-Play Track")) << caller.screen().dump();
  caller.send("Q");
  ASSERT_TRUE(caller.expect("Quit to BBS")) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(door.waitExit(15000), 0);
  EXPECT_TRUE(fs::exists(folders.door() / "TRACKTOP.ANS"));
}

TEST(SerialCaller, AnswersTheAnsiQuestionAndReachesTheMenu) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  const int modem = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(modem, 0);
  ASSERT_EQ(grantpt(modem), 0);
  ASSERT_EQ(unlockpt(modem), 0);
  const int port = open(ptsname(modem), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GT(port, 2);

  DoorFolders folders;
  // No ANSI in the drop file.
  const CallInfo call{.commType = 1, .handle = port, .name = "Modem Caller", .minutes = 30, .emulation = 0, .line = "38400"};
  ASSERT_TRUE(folders.writeCall(call));
  DoorStart start = folders.doorStart(*gallop, folders.nodeFolder().doorArguments(call));
  start.keepOpen = port;
  DoorProcess door = DoorProcess::start(start);
  close(port);
  Caller caller(modem, modem, false);

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Do you wish to continue [y/N]")) << caller.screen().dump();
  EXPECT_NE(caller.screen().rowContaining("Ansi was NOT detected"), 0);
  caller.send("y");
  leaveFromTheMenu(caller, door, folders);
  // A serial line carries no telnet talk.
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);
}

TEST(StdioCaller, ReachesTheMenuOverPipes) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  int toDoor[2], fromDoor[2];
  ASSERT_EQ(pipe2(toDoor, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(fromDoor, O_CLOEXEC), 0);

  DoorFolders folders;
  // The BBS keeps the socket; the door's own input and output are the line.
  const CallInfo call{.commType = 2, .handle = 0, .name = "Piped Caller", .minutes = 30};
  ASSERT_TRUE(folders.writeCall(call));
  DoorStart start = folders.doorStart(*gallop, {"/I", "/N1", folders.nodeFolder().configSwitch()});
  start.in = toDoor[0];
  start.out = fromDoor[1];
  DoorProcess door = DoorProcess::start(start);
  close(toDoor[0]);
  close(fromDoor[1]);
  Caller caller(fromDoor[0], toDoor[1], false);

  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  // Raw bytes both ways: no telnet announcements on a piped line.
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);
  caller.send(" ");
  leaveFromTheMenu(caller, door, folders);
}

}  // namespace
}  // namespace e2e

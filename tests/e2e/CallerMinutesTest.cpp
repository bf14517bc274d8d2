// The caller's minutes as the drop file gives them, on the real gallop: no
// usable time (here a negative count) is ignored with a note to the sysop
// and the caller plays; a real 0 shows the caller the time-limit message
// before the door ends with 1, and tells the sysop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DoorHarness.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

std::string logOf(const DoorFolders& folders) {
  std::ifstream in(folders.node() / "door.log", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CallerMinutes, NoUsableTimeIsIgnoredWithANote) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  TelnetDoor door = startTelnetDoor(*gallop, folders, "Minus Five", -5);
  ASSERT_GE(door.caller, 0);
  Caller caller(door.caller, door.caller, true);
  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  caller.hangUp();
  door.process.waitExit(10000);
  EXPECT_NE(logOf(folders).find("line 9 ('-5') gives no usable time; the door's 180 minutes are used."),
            std::string::npos)
      << logOf(folders);
}

TEST(CallerMinutes, ARealZeroIsToldToTheCallerAndTheSysop) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  // The BBS keeps its end of the caller's connection until the door has
  // ended, so the door's last words are not lost when it closes its own.
  const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
  ASSERT_GE(line.accepted, 0);
  CallInfo call;
  call.handle = line.accepted;
  call.name = "Out Of Time";
  call.minutes = 0;
  ASSERT_TRUE(folders.writeCall(call));
  DoorStart start = folders.doorStart(*gallop, folders.nodeFolder().doorArguments(call));
  start.keepOpen = line.accepted;
  DoorProcess door = DoorProcess::start(start);
  Caller caller(line.caller, line.caller, true);
  EXPECT_TRUE(caller.expect("( *** User Time limit Has Expired *** )")) << caller.screen().dump();
  EXPECT_EQ(door.waitExit(10000), 1);
  close(line.accepted);
  EXPECT_NE(logOf(folders).find("started with 0 minutes left"), std::string::npos) << logOf(folders);
}

}  // namespace
}  // namespace e2e

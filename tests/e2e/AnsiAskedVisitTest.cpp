// WWIV writes DOOR32.SYS line 10 as 0 for a chain whose ANSI is Optional,
// whatever the caller's terminal: the game asks the terminal, and plays on
// when it answers the cursor-position request.
#include <gtest/gtest.h>

#include <string>

#include "DoorHarness.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

TEST(AnsiAsked, AWwivCallerMarkedPlainPlaysWhenTheTerminalAnswers) {
  const auto launcher = launcherBinary();
  const auto door = doorBinary("gallop");
  if (!launcher || !door) GTEST_SKIP() << "the launcher and gallop are found beside the tests";
  struct Case {
    const char* name;
    bool answers;
    int code;
  };
  const Case cases[] = {{"answers", true, 0}, {"silent", false, 100}};
  // The answer must come within the door's two seconds as a terminal's would.
  const RealDoorTime realTime;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoorFolders folders;
    const fs::path base = folders.root() / "bbs";
    RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                        {"--door", door->string(), "--door-dir", folders.door().string(), "--base",
                                         base.string(), "--bbs", "wwiv-door32", "--name", "Plain Rider", "--no-ansi"});
    ASSERT_GT(bbs.port, 0);
    const int line = bbs::connectToLoopback(bbs.port);
    ASSERT_GE(line, 0);
    Caller caller(line, line, true);
    ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
    const std::size_t mark = caller.data().size();
    caller.send(" ");
    ASSERT_TRUE(caller.expectData("\x1b[6n", mark)) << caller.screen().dump();
    if (c.answers) {
      caller.send("\x1b[25;80R");
      ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
      caller.send("Q");
      ASSERT_TRUE(caller.expect("Quit to BBS")) << caller.screen().dump();
      caller.send("Q");
    } else {
      ASSERT_TRUE(caller.expect("Ansi was NOT detected")) << caller.screen().dump();
      caller.send("n");
    }
    EXPECT_EQ(bbs.process.waitExit(15000), c.code);
    EXPECT_EQ(caller.screen().rowContaining("Ansi was NOT detected") != 0, !c.answers) << caller.screen().dump();
  }
}

}  // namespace
}  // namespace e2e

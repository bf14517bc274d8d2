// ENiGMA½ in socket mode runs the door under a pseudo-terminal it never
// reads: the sysop's notes must reach the node's log all the same.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DoorHarness.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

TEST(SysopNotesVisit, OnEnigmaSocketModeTheNotesReachTheNodeLog) {
  const auto launcher = launcherBinary();
  const auto door = doorBinary("gallop");
  if (!launcher || !door) GTEST_SKIP() << "the launcher and gallop are found beside the tests";
  DoorFolders folders;
  const fs::path base = folders.root() / "bbs";
  RunningLauncher bbs = startLauncher(*launcher, folders.root(),
                                      {"--door", door->string(), "--door-dir", folders.door().string(), "--base",
                                       base.string(), "--bbs", "enigma-socket", "--name", "Remote Rider",
                                       "--keep-nodes"});
  ASSERT_GT(bbs.port, 0);
  const int line = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(line, 0);
  Caller caller(line, line, true);
  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  caller.send(" ");
  ASSERT_TRUE(caller.expect("Quit Racing")) << caller.screen().dump();
  caller.send("Q");
  ASSERT_TRUE(caller.expect("Quit to BBS")) << caller.screen().dump();
  caller.send("Q");
  EXPECT_EQ(bbs.process.waitExit(15000), 0);
  // Its pseudo-terminal has 24 rows, which the door notes at start-up.
  std::ifstream in(base / "drop" / "node1" / "gallop.log", std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(log.find("gallop: the terminal is 80 x 24"), std::string::npos) << log;
  EXPECT_EQ(caller.data().find("gallop: "), std::string::npos);
}

}  // namespace
}  // namespace e2e

// A door started the connect-back way: the BBS listens on a loopback port
// and passes it with /P; the door connects to it.
#include <gtest/gtest.h>
#include <poll.h>

#include <fstream>
#include <sstream>

#include "DoorHarness.h"
#include "tools/bbs/LoopbackListener.h"

namespace e2e {
namespace {

std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

DoorProcess startConnectBackDoor(const fs::path& binary, const DoorFolders& folders, int port) {
  CallInfo call;
  call.handle = 0;  // no descriptor handed over
  call.name = "Returning Caller";
  if (!folders.writeCall(call)) return {};
  DoorStart start = folders.doorStart(binary, folders.nodeFolder().doorArguments(call, bbs::LaunchMode::connectBack, port));
  return DoorProcess::start(start);
}

TEST(ConnectBack, TheBbsHangingUpEndsTheDoorWithCodeOneWithinASecond) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  const RealDoorTime realTime;  // how soon the door ends is the point
  bbs::LoopbackListener bbs(0, 1);
  ASSERT_TRUE(bbs.ok());
  DoorProcess door = startConnectBackDoor(*gallop, folders, bbs.port());
  pollfd waiting{bbs.fd(), POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, 10000), 1) << slurp(folders.node() / "door.log");
  const int line = bbs.accept();
  ASSERT_GE(line, 0);
  Caller caller(line, line, false);
  ASSERT_TRUE(caller.expect("Quillona Software Presents")) << caller.screen().dump();
  EXPECT_EQ(caller.raw().find('\xFF'), std::string::npos);  // no telnet on this line

  const std::int64_t hungUp = nowMs();
  caller.hangUp();
  EXPECT_EQ(door.waitExit(5000), 1);
  EXPECT_LT(nowMs() - hungUp, 1000);
}

TEST(ConnectBack, NothingListeningStopsTheStartWithCodeZeroAndSaysWhy) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  int port = 0;
  {
    bbs::LoopbackListener gone(0, 1);
    port = gone.port();
  }
  DoorProcess door = startConnectBackDoor(*gallop, folders, port);
  EXPECT_EQ(door.waitExit(10000), 0);
  const std::string log = slurp(folders.node() / "door.log");
  EXPECT_NE(log.find("Unable to connect to the BBS at 127.0.0.1:" + std::to_string(port)), std::string::npos) << log;
}

}  // namespace
}  // namespace e2e

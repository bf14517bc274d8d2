// The launcher with a door that reports what it was given: the node folder,
// the switches, the current folder and the descriptors it inherited.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DoorHarness.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

// A door that reports what it was given and plays a little with the caller.
const char* kFakeDoor = R"SH(#!/bin/bash
fd=${1#/H}
config=${3#/C}
{
  printf 'args:%s\n' "$*"
  printf 'cwd:%s\n' "$PWD"
  tr -d '\r' < "$config"
  printf 'drop:\n'
  tr -d '\r' < "$(dirname "$config")/door32.sys"
  printf 'sockets:%s\n' "$(ls -l /proc/$$/fd | grep -c socket:)"
} > "$PWD/seen.txt"
printf 'hello from node %s\r\n' "${2#/N}" >&"$fd"
read -r -u "$fd" line
printf 'got:%s\n' "$line" >> "$PWD/seen.txt"
exit 7
)SH";

std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DoorLauncher, StartsTheDoorForACallerTheWayABbsDoes) {
  const auto launcher = launcherBinary();
  if (!launcher) GTEST_SKIP() << "door-launcher is found through DOORS_BUILD_DIR or beside the tests";
  DoorFolders tmp;
  const fs::path doorDir = tmp.door();
  const fs::path door = tmp.root() / "fakedoor";
  std::ofstream(door) << kFakeDoor;
  fs::permissions(door, fs::perms::owner_all);

  const std::string base = (tmp.root() / "nodes").string();
  RunningLauncher bbs = startLauncher(
      *launcher, tmp.root(),
      {"--door", door.string(), "--door-dir", doorDir.string(), "--base", base, "--keep-nodes", "--level", "55"});
  ASSERT_GT(bbs.port, 0);
  const int fd = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(fd, 0);
  bbs::TelnetCaller caller(fd, fd, false);
  ASSERT_TRUE(caller.expectData("\r\n", 0, 5000));
  EXPECT_EQ(caller.data(), "hello from node 1\r\n");
  caller.send("bye\n");
  EXPECT_EQ(bbs.process.waitExit(10000), 7);  // --once hands back the door's exit code
  caller.hangUp();

  const std::string seen = slurp(doorDir / "seen.txt");
  const std::string nodeDir = base + "/node1/";
  std::istringstream lines(seen);
  std::string argsLine, line;
  std::getline(lines, argsLine);
  int handle = -1;
  ASSERT_EQ(std::sscanf(argsLine.c_str(), "args:/H%d /N1 /C", &handle), 1) << seen;
  EXPECT_GT(handle, 2);
  EXPECT_NE(seen.find("cwd:" + doorDir.string() + "\n"), std::string::npos) << seen;
  const std::string config = "DOOR32\n" + nodeDir + "\nLoopback BBS\nSysop\nTELNET\n" + doorDir.string() + "/\n";
  EXPECT_NE(seen.find(config), std::string::npos) << seen;
  const std::string drop = "drop:\n2\n" + std::to_string(handle) + "\n115200\nLoopback BBS\n1\nGuest 1\nGuest 1\n55\n60\n1\n1\n";
  EXPECT_NE(seen.find(drop), std::string::npos) << seen;
  EXPECT_NE(seen.find("sockets:1\n"), std::string::npos) << seen;  // the caller's, not the listener
  EXPECT_NE(seen.find("got:bye\n"), std::string::npos) << seen;
  EXPECT_TRUE(fs::exists(nodeDir + "door.log"));  // kept for a look
}

// From a clean checkout: the door folder is not there yet. The launcher makes
// it, and the node's folder goes with the caller, its log passed on first.
// Without --level the caller is an ordinary one, no guest-book sysop.
TEST(DoorLauncher, MakesAMissingDoorFolderAndClearsTheNodeWhenTheCallerLeaves) {
  const auto launcher = launcherBinary();
  if (!launcher) GTEST_SKIP() << "door-launcher is found through DOORS_BUILD_DIR or beside the tests";
  DoorFolders tmp;
  const fs::path doorDir = tmp.root() / "fresh" / "door";
  const fs::path door = tmp.root() / "fakedoor";
  std::ofstream(door) << "#!/bin/bash\necho 'a reason for the log' >&2\n"
                          "echo \"level:$(sed -n 8p \"$(dirname \"${3#/C}\")/door32.sys\" | tr -d '\\r')\" >&2\nexit 0\n";
  fs::permissions(door, fs::perms::owner_all);

  const fs::path base = tmp.root() / "nodes";
  RunningLauncher bbs = startLauncher(
      *launcher, tmp.root(), {"--door", door.string(), "--door-dir", doorDir.string(), "--base", base.string()});
  ASSERT_GT(bbs.port, 0) << slurp(tmp.root() / "launcher.log");
  EXPECT_TRUE(fs::is_directory(doorDir));
  const int fd = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(bbs.process.waitExit(10000), 0);
  close(fd);
  EXPECT_FALSE(fs::exists(base / "node1"));
  const std::string log = slurp(tmp.root() / "launcher.log");
  EXPECT_NE(log.find("a reason for the log"), std::string::npos) << log;
  EXPECT_NE(log.find("level:10\n"), std::string::npos) << log;
}

TEST(DoorLauncher, HelpPrintsTheUsage) {
  const auto launcher = launcherBinary();
  if (!launcher) GTEST_SKIP() << "door-launcher is found through DOORS_BUILD_DIR or beside the tests";
  DoorFolders tmp;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  DoorStart start;
  start.binary = *launcher;
  start.folder = tmp.root();
  start.args = {"--help"};
  start.out = out[1];
  DoorProcess help = DoorProcess::start(start);
  close(out[1]);
  EXPECT_EQ(help.waitExit(5000), 0);
  std::string text;
  char buffer[1024];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  EXPECT_NE(text.find("usage: door-launcher --door PATH"), std::string::npos) << text;
  EXPECT_NE(text.find("--keep-nodes"), std::string::npos) << text;
}

}  // namespace
}  // namespace e2e

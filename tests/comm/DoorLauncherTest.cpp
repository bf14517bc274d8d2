/*
 * Runs the built door-launcher as a child process, with a bash script standing in for the door,
 * and connects to it over loopback as a caller. The launcher's first output line names the port it
 * listens on; the test reads that line through a pipe and connects. It then exchanges one line
 * with the script and expects the launcher to exit with the script's exit code. The script writes
 * its arguments, working directory, config file, door32.sys and open socket count to seen.txt, and
 * the test checks each of these.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackConnect.h"
#include "LinkTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Uses DOORS_BUILD_DIR when it is set; otherwise it looks two directories above the running test
// binary, which it finds through /proc/self/exe.
fs::path launcherPath() {
  if (const char* build = std::getenv("DOORS_BUILD_DIR")) return fs::path(build) / "tools" / "door-launcher";
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "tools" / "door-launcher";
}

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

struct TempDir {
  fs::path path;
  TempDir() {
    char name[] = "/tmp/launchXXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Waits at most ms for the process; its exit code, or -1 (and it is killed).
int waitExit(pid_t pid, int ms) {
  int status = 0;
  const std::int64_t end = nowMs() + ms;
  while (nowMs() < end) {
    // WNOHANG lets the loop poll every 10 ms. A child that did not exit normally, for example one
    // ended by a signal, gives -1.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // On timeout the child is killed and then reaped with a blocking wait, so it does not stay
  // behind as a zombie.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(DoorLauncher, StartsTheDoorForACallerTheWayABbsDoes) {
  const fs::path launcher = launcherPath();
  if (!fs::exists(launcher)) GTEST_SKIP() << "door-launcher not built at " << launcher;
  TempDir tmp;
  const fs::path doorDir = tmp.path / "door";
  fs::create_directories(doorDir);
  const fs::path door = tmp.path / "fakedoor";
  std::ofstream(door) << kFakeDoor;
  fs::permissions(door, fs::perms::owner_all);

  int out[2];
  // O_CLOEXEC keeps both pipe ends out of the launcher except the copy that dup2 places on its
  // standard output.
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const std::string base = (tmp.path / "nodes").string();
  // The port is not fixed here; it is read back from the banner line the launcher prints.
  std::vector<std::string> args = {launcher.string(), "--door", door.string(), "--door-dir", doorDir.string(),
                                   "--base", base, "--port", "0", "--once"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  std::string banner;  // the first line
  char c = 0;
  // Reads one byte at a time so nothing past the first newline is consumed, and each wait is
  // bounded by five seconds.
  while (banner.find('\n') == std::string::npos && readable(out[0], 5000) && read(out[0], &c, 1) == 1)
    banner.push_back(c);
  close(out[0]);
  const auto colon = banner.rfind(':');
  ASSERT_NE(colon, std::string::npos) << banner;
  // The first 23 characters must be the fixed prefix. The port number follows the last colon and
  // is parsed by atoi.
  ASSERT_EQ(banner.substr(0, 23), "listening on 127.0.0.1:");
  const int caller = connectToLoopback(std::atoi(banner.c_str() + colon + 1));
  ASSERT_GE(caller, 0);
  EXPECT_EQ(readBytes(caller, 19, 5000), "hello from node 1\r\n");
  writeBytes(caller, "bye\n");
  EXPECT_EQ(waitExit(pid, 10000), 7);  // --once hands back the door's exit code
  close(caller);

  const std::string seen = slurp(doorDir / "seen.txt");
  const std::string nodeDir = base + "/node1/";
  std::istringstream lines(seen);
  std::string argsLine, line;
  std::getline(lines, argsLine);
  int handle = -1;
  // The /H argument is the socket descriptor the door inherited. It must lie above the three
  // standard streams and appear again as the handle line in door32.sys.
  ASSERT_EQ(std::sscanf(argsLine.c_str(), "args:/H%d /N1 /C", &handle), 1) << seen;
  EXPECT_GT(handle, 2);
  EXPECT_NE(seen.find("cwd:" + doorDir.string() + "\n"), std::string::npos) << seen;
  const std::string config = "DOOR32\n" + nodeDir + "\nLoopback BBS\nSysop\nTELNET\n" + doorDir.string() + "/\n";
  EXPECT_NE(seen.find(config), std::string::npos) << seen;
  const std::string drop = "drop:\n2\n" + std::to_string(handle) + "\n115200\nLoopback BBS\n1\nGuest 1\nGuest 1\n100\n60\n1\n1\n";
  EXPECT_NE(seen.find(drop), std::string::npos) << seen;
  EXPECT_NE(seen.find("sockets:1\n"), std::string::npos) << seen;  // the caller's, not the listener
  EXPECT_NE(seen.find("got:bye\n"), std::string::npos) << seen;
  EXPECT_TRUE(fs::exists(nodeDir + "door.log"));
}

}  // namespace

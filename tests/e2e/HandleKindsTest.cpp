// A handle on the command line that is no caller's line is a start-up stop:
// the reason on standard error and exit code 0 at once, never a silent
// hang-up (exit 1) nor a door talking to no one until its idle limit.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

#include "DoorHarness.h"

namespace e2e {
namespace {

int loopbackSocket(int type) {
  const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

struct HandleCase {
  const char* name;
  // Opens the handle (fds holds every descriptor to close afterwards).
  std::function<int(const DoorFolders&, std::vector<int>& fds)> open;
  const char* reason;
};

void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name; }

class NoCallersLine : public ::testing::TestWithParam<HandleCase> {};

TEST_P(NoCallersLine, IsAStartupStopWithItsReason) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  std::vector<int> fds;
  const int handle = GetParam().open(folders, fds);
  ASSERT_GE(handle, 0);
  CallInfo call;
  call.handle = handle;
  call.name = "Nobody There";
  ASSERT_TRUE(folders.writeCall(call));
  DoorStart start = folders.doorStart(*gallop, folders.nodeFolder().doorArguments(call));
  start.keepOpen = handle;
  DoorProcess door = DoorProcess::start(start);
  const int code = door.waitExit(5000);
  for (int fd : fds) close(fd);
  EXPECT_EQ(code, 0);
  std::ifstream in(folders.node() / "door.log", std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("Unable to use the caller's line (handle " + std::to_string(handle) + "): "), std::string::npos)
      << log;
  EXPECT_NE(log.find(GetParam().reason), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Handles, NoCallersLine,
    ::testing::Values(
        HandleCase{"RegularFile",
                   [](const DoorFolders& f, std::vector<int>& fds) {
                     const int fd = open((f.root() / "plain.txt").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
                     fds.push_back(fd);
                     return fd;
                   },
                   "it is a file"},
        HandleCase{"DevNull",
                   [](const DoorFolders&, std::vector<int>& fds) {
                     const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
                     fds.push_back(fd);
                     return fd;
                   },
                   "not a terminal"},
        HandleCase{"UdpSocket",
                   [](const DoorFolders&, std::vector<int>& fds) {
                     const int fd = loopbackSocket(SOCK_DGRAM);
                     fds.push_back(fd);
                     return fd;
                   },
                   "datagram socket"},
        HandleCase{"ListeningSocket",
                   [](const DoorFolders&, std::vector<int>& fds) {
                     const int fd = loopbackSocket(SOCK_STREAM);
                     fds.push_back(fd);
                     if (fd >= 0 && listen(fd, 1) != 0) return -1;
                     return fd;
                   },
                   "listening socket"},
        HandleCase{"PipeReadEnd",
                   [](const DoorFolders&, std::vector<int>& fds) {
                     int ends[2];
                     if (pipe2(ends, O_CLOEXEC) != 0) return -1;
                     fds.push_back(ends[0]);
                     fds.push_back(ends[1]);
                     return ends[0];
                   },
                   "it is a pipe"}),
    [](const ::testing::TestParamInfo<HandleCase>& param) { return std::string(param.param.name); });

// Standard input as the caller's line (/I, or DOOR32.SYS saying so) when it
// is none: the same stop, never a hang-up nor the door playing against
// whatever it opened itself in place of a closed standard input.
struct StdinCase {
  const char* name;
  const char* redirect;  // the shell's, for the door's standard input
  const char* reason;
};

struct StdioChoice {
  const char* name;
  int commType, handle;  // DOOR32.SYS lines 1 and 2
  bool slashI;
};

class NoCallerOnStandardInput : public ::testing::TestWithParam<std::tuple<StdinCase, StdioChoice>> {};

TEST_P(NoCallerOnStandardInput, IsAStartupStopWithItsReason) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  const auto& [input, choice] = GetParam();
  DoorFolders folders;
  std::ofstream(folders.root() / "plain.txt") << "not a caller\n";
  CallInfo call;
  call.commType = choice.commType;
  call.handle = choice.handle;
  call.name = "Nobody There";
  ASSERT_TRUE(folders.writeCall(call));
  std::vector<std::string> doorArgs = folders.nodeFolder().doorArguments(call, bbs::LaunchMode::stdio);
  if (!choice.slashI) doorArgs.erase(doorArgs.begin());
  // The door started by a shell that sets its standard input, in its folder.
  std::vector<std::string> args{"-c", std::string("exec \"$0\" \"$@\" ") + input.redirect, gallop->string()};
  args.insert(args.end(), doorArgs.begin(), doorArgs.end());
  DoorStart start = folders.doorStart("/bin/sh", args);
  // Standard output elsewhere than standard error, as on a BBS that logs it.
  start.out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  DoorProcess door = DoorProcess::start(start);
  close(start.out);
  const int code = door.waitExit(5000);
  EXPECT_EQ(code, 0);
  std::ifstream in(folders.node() / "door.log", std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("Unable to use the caller's line (standard input): "), std::string::npos) << log;
  EXPECT_NE(log.find(input.reason), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NoCallerOnStandardInput,
    ::testing::Combine(::testing::Values(StdinCase{"Closed", "<&-", "not a terminal"},
                                         StdinCase{"DevNull", "</dev/null", "not a terminal"},
                                         StdinCase{"RegularFile", "<../plain.txt", "it is a file"},
                                         StdinCase{"Folder", "<.", "it is a folder"}),
                       ::testing::Values(StdioChoice{"SlashI", 2, -1, true}, StdioChoice{"Door32Stdio", 0, -1, false},
                                         StdioChoice{"Door32Mystic", 2, 0, false})),
    [](const ::testing::TestParamInfo<std::tuple<StdinCase, StdioChoice>>& param) {
      return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace e2e

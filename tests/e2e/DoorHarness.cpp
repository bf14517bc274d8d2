/*
 * Gives the end-to-end tests their scratch folders, their door and launcher starts and their
 * scripted callers. A global test environment sets DOORS_CLOCK_SPEED before the first test, so
 * every process started inherits the fast door clock, and RealDoorTime sets it to 1 for as long as
 * it lives. DoorFolders creates a fresh mkdtemp folder, writes the node's files through NodeFolder
 * and builds each DoorStart with its log in the node folder. startTelnetDoor passes the door an
 * accepted loopback socket, while startLauncher learns the launcher's port from the first line it
 * prints.
 */
#include "DoorHarness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/bbs/LoopbackConnection.h"

namespace e2e {

std::int64_t nowMs() {
  using namespace std::chrono;
  // A steady clock, so the values are only good for measuring spans such as how soon a door ends.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Overwrites any earlier value; processes started afterwards inherit it through this process's
// environment.
void setDoorClockSpeed(int speed) { setenv("DOORS_CLOCK_SPEED", std::to_string(speed).c_str(), 1); }

// Before the first test, so that every door started runs on the fast clock.
class FastDoorClock final : public ::testing::Environment {
 public:
  void SetUp() override { setDoorClockSpeed(kDoorClockSpeed); }
};
// The variable exists only so that the registration runs during static initialisation; gtest takes
// ownership of the environment.
[[maybe_unused]] ::testing::Environment* const fastDoorClock =
    ::testing::AddGlobalTestEnvironment(new FastDoorClock);

}  // namespace

RealDoorTime::RealDoorTime() { setDoorClockSpeed(1); }
// Goes back to kDoorClockSpeed itself, not to whatever value was set before.
RealDoorTime::~RealDoorTime() { setDoorClockSpeed(kDoorClockSpeed); }

DoorFolders::DoorFolders() {
  // mkdtemp rewrites the XXXXXX in place, which is why the name is a writable array rather than a
  // literal.
  char name[] = "/tmp/e2eXXXXXX";
  root_ = mkdtemp(name);
  fs::create_directories(door());
  fs::create_directories(node());
}

DoorFolders::~DoorFolders() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(root_, ec);
}

bool DoorFolders::writeCall(const CallInfo& call) const {
  const auto problem = nodeFolder().write(call);
  // gtest builds the message only on failure, so *problem is read only when a problem exists.
  EXPECT_FALSE(problem) << *problem;
  return !problem;
}

DoorStart DoorFolders::doorStart(const fs::path& binary, std::vector<std::string> args) const {
  DoorStart start;
  start.binary = binary;
  start.folder = door();
  start.args = std::move(args);
  start.log = node() / "door.log";
  return start;
}

Caller::Caller(int readFd, int writeFd, bool telnet, bool utf8) : TelnetCaller(readFd, writeFd, telnet) {
  // The decoding is fixed at construction: every byte the door sends goes to the screen as UTF-8
  // or as code page 437.
  if (utf8)
    onData([this](std::string_view bytes) { screen_.feedUtf8(bytes); });
  else
    onData([this](std::string_view bytes) { screen_.feed(bytes); });
}

bool Caller::expect(std::string_view text, int ms) {
  return pumpUntil(ms, [&] { return screen_.rowContaining(text) != 0; });
}

TelnetDoor startTelnetDoor(const fs::path& binary, const DoorFolders& folders, std::string_view name, int minutes,
                           int securityLevel, std::string_view lineKind, const std::vector<std::string>& moreArgs,
                           const std::function<void(int doorEnd, int callerEnd)>& prepareLine) {
  TelnetDoor door;
  const bbs::LoopbackConnection line = bbs::openLoopbackConnection();
  // When no connection could be made, the returned caller stays -1 and no door is started.
  if (line.accepted < 0) return door;
  if (prepareLine) prepareLine(line.accepted, line.caller);
  CallInfo call;
  call.handle = line.accepted;
  call.name = std::string(name);
  call.minutes = minutes;
  call.securityLevel = securityLevel;
  call.line = std::string(lineKind);
  if (folders.writeCall(call)) {
    std::vector<std::string> args = folders.nodeFolder().doorArguments(call);
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    DoorStart start = folders.doorStart(binary, std::move(args));
    // The accepted socket's number went into the drop file as the call's handle, and keepOpen
    // leaves that descriptor open in the door.
    start.keepOpen = line.accepted;
    door.process = DoorProcess::start(start);
  }
  // Closed even when writeCall failed, so the only open end left is the caller's.
  close(line.accepted);  // the door has its own copy
  door.caller = line.caller;
  return door;
}

RunningLauncher startLauncher(const fs::path& launcher, const fs::path& root, std::vector<std::string> args,
                              int bannerMs) {
  RunningLauncher run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  DoorStart start;
  start.binary = launcher;
  start.folder = root;
  start.args = std::move(args);
  // Before "--", after which come the door's own arguments.
  start.args.insert(std::find(start.args.begin(), start.args.end(), "--"), {"--port", "0", "--once"});
  start.out = out[1];
  start.log = root / "launcher.log";
  run.process = DoorProcess::start(start);
  // The parent's copy of the write end is closed so that a launcher closing its stdout ends the
  // read with EOF rather than leaving it waiting.
  close(out[1]);

  // The first line: "listening on 127.0.0.1:PORT".
  std::string banner;
  char c = 0;
  pollfd p{out[0], POLLIN, 0};
  // Reads one byte at a time so nothing past the first line is taken; bannerMs is the limit for
  // each byte, not for the whole line.
  while (banner.find('\n') == std::string::npos && poll(&p, 1, bannerMs) > 0 && read(out[0], &c, 1) == 1)
    banner.push_back(c);
  close(out[0]);
  std::sscanf(banner.c_str(), "listening on 127.0.0.1:%d", &run.port);
  return run;
}

}  // namespace e2e

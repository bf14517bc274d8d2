// gallop started from the sysop's own terminal, played by a pseudo-terminal:
// switches that would make that terminal the caller's line, start-up stops,
// and the terminal's settings once the door has gone.
// First: the telnet names it holds would clash with the terminal's macros.
#include "DoorHarness.h"
#include "tools/bbs/LoopbackListener.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace e2e {
namespace {

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The door on a terminal of its own, as a sysop starts it from a shell: its
// standard streams are the terminal's slave side; the test types and reads
// on the master side.
class TerminalDoor {
 public:
  TerminalDoor(const fs::path& binary, const fs::path& folder, const std::vector<std::string>& args, int rows = 25)
      : screen_(rows, 80) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    tcgetattr(slave_, &before_);
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      dup2(slave_, STDERR_FILENO);
      if (chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> raw;
      for (std::string& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      execv(raw[0], raw.data());
      _exit(127);
    }
  }
  ~TerminalDoor() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  pid_t pid() const { return pid_; }
  // Reads what the door wrote within ms; false when nothing came.
  bool pump(int ms) { return readSome(ms); }

  void type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }

  // Reads the door's screen until it shows text; false when ms passed first.
  bool expect(std::string_view text, int ms = 10000) {
    const std::int64_t end = nowMs() + ms;
    while (screen_.rowContaining(text) == 0 && nowMs() < end) readSome(50);
    return screen_.rowContaining(text) != 0;
  }

  // The exit code once the door has gone (-1 when it did not within ms);
  // everything it wrote is read by then.
  int waitExit(int ms = 15000) {
    const std::int64_t end = nowMs() + ms;
    while (nowMs() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        while (readSome(50)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      readSome(20);
    }
    return -1;
  }

  // The terminal's settings now, against those before the door started.
  void expectSettingsAsBefore() const {
    termios after{};
    ASSERT_EQ(tcgetattr(slave_, &after), 0);
    EXPECT_EQ(after.c_lflag, before_.c_lflag) << "local modes (echo, canonical input, signals)";
    EXPECT_EQ(after.c_iflag, before_.c_iflag) << "input modes";
    EXPECT_EQ(after.c_oflag, before_.c_oflag) << "output modes";
    EXPECT_EQ(after.c_cflag, before_.c_cflag) << "control modes";
    EXPECT_EQ(after.c_cc[VMIN], before_.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before_.c_cc[VTIME]);
  }

  const std::string& output() const { return output_; }
  // What stays on the sysop's own screen: the text written after the door's
  // screen left the terminal (the alternate screen takes the rest with it).
  std::string afterScreen() const {
    const std::size_t left = output_.rfind("\x1b[?1049l");
    return left == std::string::npos ? output_ : output_.substr(left);
  }
  const VtermScreen& screen() const { return screen_; }

 private:
  bool readSome(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string output_;
  VtermScreen screen_;
};

// The switches of a game module, or a handle of 0 with a locked port rate,
// would make the sysop's terminal the caller's line: the door plays the
// session at the console instead, says so, and gives the terminal back as
// it found it.
TEST(SysopTerminal, ACallerLineOnTheSysopsOwnTerminalRunsLocalAndLeavesTheTerminalAsItWas) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  struct Case {
    const char* what;
    bool asksForAnsi;  // a game module has no drop file to say the caller has it
    std::vector<std::string> args;
  };
  DoorFolders folders;
  const CallInfo call{.commType = 1, .handle = 0, .name = "Serial Sam", .minutes = 30, .line = "38400"};
  ASSERT_TRUE(folders.writeCall(call));
  const Case cases[] = {
      {"game module", true, {"/G", "/Z30"}},
      {"handle 0 and a locked rate", false, folders.nodeFolder().doorArguments(call)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalDoor door(*gallop, folders.door(), c.args);
    ASSERT_TRUE(door.expect("Quillona Software Presents")) << door.screen().dump();
    door.type(" ");
    if (c.asksForAnsi) {
      ASSERT_TRUE(door.expect("Do you wish to continue")) << door.screen().dump();
      door.type("y");
    }
    ASSERT_TRUE(door.expect("P-Play Track")) << door.screen().dump();
    door.type("Q");
    ASSERT_TRUE(door.expect("Quit to BBS")) << door.screen().dump();
    door.type("Q");
    EXPECT_EQ(door.waitExit(), 0);
    door.expectSettingsAsBefore();
    EXPECT_NE(door.afterScreen().find("running as a local session"), std::string::npos) << door.afterScreen();
    // Nothing meant for a caller's line reached the terminal.
    EXPECT_EQ(door.output().find("\xFF\xFB"), std::string::npos);
  }
}

// Start-up stops leave their reason behind: on standard error, written once
// the door's screen has left the terminal, so that it is still there to
// read; a caller's line that cannot be had is such a stop, not a hang-up.
TEST(SysopTerminal, StartupStopsLeaveTheirReasonOnTheSysopsScreen) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  // A drop file that names no handle, so /H alone gives the line.
  DoorFolders folders;
  const std::string nodeDir = folders.node().string() + "/";
  std::ofstream(folders.node() / "node.cfg")
      << "DORINFO\r\n" << nodeDir << "\r\nLoopback BBS\r\nSysop\r\nTELNET\r\n" << folders.door().string() << "/\r\n";
  std::ofstream(folders.node() / "dorinfo1.def")
      << "Loopback BBS\r\nSYS\r\nOP\r\nCOM1\r\n38400\r\n0\r\nNO\r\nBODY\r\nHere\r\n1\r\n100\r\n30\r\n";
  const std::string config = "/C" + (folders.node() / "node.cfg").string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* keys;    // answer to a wait for a key, if any
    const char* reason;
  };
  const Case cases[] = {
      {"no such handle", {"/H99", config}, "", "Unable to use the caller's line (handle 99)"},
      {"missing node.cfg with the debug echo", {"/B1", "/Cmissing.cfg"}, " ", "Unable to open file 'missing.cfg'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalDoor door(*gallop, folders.door(), c.args);
    if (*c.keys) {
      ASSERT_TRUE(door.expect("Config file is missing.cfg")) << door.screen().dump();
      door.type(c.keys);
    }
    EXPECT_EQ(door.waitExit(), 0);
    door.expectSettingsAsBefore();
    EXPECT_NE(door.afterScreen().find(c.reason), std::string::npos) << door.afterScreen();
  }

  // With no terminal at all, as a BBS starts it: the reason in the BBS's log.
  DoorStart start = folders.doorStart(*gallop, {"/H99", config});
  DoorProcess process = DoorProcess::start(start);
  EXPECT_EQ(process.waitExit(15000), 0);
  EXPECT_NE(fileText(folders.node() / "door.log").find("Unable to use the caller's line (handle 99)"),
            std::string::npos);
}

// The BBS's signal while start-up waits for the sysop's key: the door ends
// as at any hang-up, and gives the terminal back.
TEST(SysopTerminal, ASignalWhileStartupWaitsForAKeyEndsWithCodeOne) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TerminalDoor door(*gallop, folders.door(), {"/B1", "/Cmissing.cfg"});
    ASSERT_TRUE(door.expect("Config file is missing.cfg")) << door.screen().dump();
    ASSERT_EQ(kill(door.pid(), signal), 0);
    EXPECT_EQ(door.waitExit(5000), 1);
    door.expectSettingsAsBefore();
  }
}

// A BBS that shows the door's screen on a terminal of its own and takes the
// caller on a connect-back port signals SIGHUP once more when the door
// closes that port. The door's own exit code stands: 0 for a caller who
// quit, 1 for a hang-up.
TEST(SysopTerminal, ASecondHangUpWhileTheLineClosesKeepsTheDoorsCode) {
  const auto gallop = doorBinary("gallop");
  if (!gallop) GTEST_SKIP() << "GALLOP_BIN is set by ctest";
  DoorFolders folders;
  CallInfo call;
  call.handle = -1;  // none: the line is the port to connect to
  call.name = "Closing Carl";
  ASSERT_TRUE(folders.writeCall(call));
  for (const bool quits : {true, false}) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::string(quits ? "quits" : "hangs up") + ", round " + std::to_string(round));
      bbs::LoopbackListener bbs(0, 1);
      ASSERT_TRUE(bbs.ok());
      TerminalDoor door(*gallop, folders.door(),
                        folders.nodeFolder().doorArguments(call, bbs::LaunchMode::connectBack, bbs.port()));
      pollfd waiting{bbs.fd(), POLLIN, 0};
      for (const std::int64_t end = nowMs() + 10000; nowMs() < end && poll(&waiting, 1, 0) == 0;) door.pump(5);
      ASSERT_EQ(poll(&waiting, 1, 0), 1) << door.screen().dump();
      const int line = bbs.accept();
      ASSERT_GE(line, 0);
      Caller caller(line, line, false);
      const auto both = [&](const std::function<bool()>& done) {
        for (const std::int64_t end = nowMs() + 10000; nowMs() < end && !done();) {
          door.pump(5);
          caller.pump(5);
        }
        return done();
      };
      ASSERT_TRUE(both([&] { return caller.screen().rowContaining("Quillona Software Presents") != 0; }))
          << caller.screen().dump();
      if (quits) {
        caller.send(" ");
        ASSERT_TRUE(both([&] { return caller.screen().rowContaining("Quit Racing") != 0; })) << caller.screen().dump();
        caller.send("Q");
        ASSERT_TRUE(both([&] { return caller.screen().rowContaining("Quit to BBS") != 0; })) << caller.screen().dump();
        caller.send("Q");
      } else {
        ASSERT_EQ(kill(door.pid(), SIGHUP), 0);
      }
      ASSERT_TRUE(both([&] { return caller.closed(); }));
      // The BBS's second signal, from the moment the line closed.
      for (int i = 0; i < 50; ++i) {
        kill(door.pid(), SIGHUP);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_EQ(door.waitExit(5000), quits ? 0 : 1);
    }
  }
}

}  // namespace
}  // namespace e2e

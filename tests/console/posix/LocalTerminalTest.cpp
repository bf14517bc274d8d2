// The sysop's terminal, played by a pseudo-terminal: each case runs in a
// child process whose standard input and output are the terminal's slave
// side, while the test reads the screen from the master side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "ConsoleUnderTest.h"
#include "console/LocalTerminal.h"
#include "console/ScreenModel.h"

namespace {

// What finish() gathers about one child: its wait status, every byte read from the master side,
// and the slave's modes after the child is gone.
struct Outcome {
  int status = 0;
  std::string output;  // everything the child drew
  termios after{};     // terminal modes once the child has gone
};

// An exception leaving the child's body is uncaught, as it would be in main:
// nothing of the test framework may catch it.
void runChildBody(const std::function<void()>& body) noexcept { body(); }

class PtyChild {
 public:
  // Opens an 80 by 25 pseudo-terminal and records the slave's modes before forking; the child
  // starts its own session, takes the slave as standard input and output, discards standard error
  // and runs the body.
  explicit PtyChild(const std::function<void()>& body) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    tcgetattr(slave_, &before_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      alarm(10);  // a hung child must not hang the test
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, STDERR_FILENO);
      // The child drops its copy of the master, so that hangUp in the parent leaves no open master
      // behind.
      close(master_);
      runChildBody(body);
      // _exit skips the exit handlers and static destructors of the copied test framework.
      _exit(0);
    }
  }
  ~PtyChild() {
    // A child that finish() has not reaped is killed and waited for, so none outlives the test.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  void send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what the child draws for a while.
  void pump(int ms) {
    // Time is counted in polls rather than measured: pump(200) makes 20 reads of up to 10 ms each.
    for (int waited = 0; waited < ms; waited += 10) readSome(10);
  }
  void hangUp() {
    // Closing the master is the terminal hanging up on the child; from then on readSome only
    // sleeps.
    close(master_);
    master_ = -1;
  }

  Outcome finish() {
    Outcome o;
    // Keeps reading while it checks for the child's end, for up to 1000 rounds of about 10 ms, so
    // a child that draws a lot is not left stuck on a full pty.
    for (int i = 0; i < 1000 && !reaped_; ++i) {
      readSome(10);
      if (waitpid(pid_, &o.status, WNOHANG) == pid_) reaped_ = true;
    }
    readSome(10);
    o.output = output_;
    // The parent still holds the slave, so the modes the child left behind can still be read.
    tcgetattr(slave_, &o.after);
    return o;
  }

  const termios& before() const { return before_; }

 private:
  void readSome(int ms) {
    if (master_ < 0) {
      usleep(ms * 1000);
      return;
    }
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  termios before_{};
  std::string output_;
};

// xterm's switches to and from the alternate screen; the child must enter it and, on every way
// out, leave it last.
constexpr char kEntered[] = "\x1b[?1049h";
constexpr char kLeft[] = "\x1b[?1049l";

// Exits with 90 when the terminal cannot be attached, then draws "Hi" and byte 0xB0 in bold yellow
// on blue at row 2, column 3.
void drawSomething(ConsoleUnderTest& local) {
  if (!local.attach()) _exit(90);
  local.emulator.emulateText("\x1b[2;3H\x1b[1;33;44mHi\xb0");
}

struct WayOut {
  const char* name;
  std::function<void()> body;
  int exitCode;  // -1 when a signal ends the child
  int signal;
};

void checkWayOut(const WayOut& c) {
  SCOPED_TRACE(c.name);
  PtyChild child(c.body);
  Outcome o = child.finish();
  if (c.exitCode >= 0) {
    ASSERT_TRUE(WIFEXITED(o.status));
    EXPECT_EQ(WEXITSTATUS(o.status), c.exitCode);
  } else {
    ASSERT_TRUE(WIFSIGNALED(o.status));
    EXPECT_EQ(WTERMSIG(o.status), c.signal);
  }
  EXPECT_NE(o.output.find(kEntered), std::string::npos);
  EXPECT_NE(o.output.find("\x1b[0;93;44mHi\u2591"), std::string::npos);
  std::size_t left = o.output.rfind(kLeft);
  ASSERT_NE(left, std::string::npos);
  EXPECT_EQ(left + sizeof kLeft - 1, o.output.size());  // nothing drawn after
  EXPECT_NE(o.output.find("\x1b[?25h", o.output.rfind("\x1b[?25l")), std::string::npos);
  // The local and input modes must be those the pseudo-terminal had before the child ran.
  EXPECT_EQ(o.after.c_lflag, child.before().c_lflag);
  EXPECT_EQ(o.after.c_iflag, child.before().c_iflag);
}

TEST(LocalTerminal, GivenBackOnEveryWayOut) {
  const WayOut cases[] = {
      {"detach", [] { ConsoleUnderTest local; drawSomething(local); local.terminal.detach(); _exit(0); }, 0, 0},
      {"std::exit", [] { ConsoleUnderTest local; drawSomething(local); std::exit(3); }, 3, 0},
      {"uncaught exception",
       [] {
         ConsoleUnderTest local;
         drawSomething(local);
         // Leaving runChildBody, which is noexcept, the exception calls std::terminate, so the
         // child ends on SIGABRT.
         throw std::runtime_error("boom");
       },
       -1, SIGABRT},
      {"SIGINT", [] { ConsoleUnderTest local; drawSomething(local); raise(SIGINT); }, -1, SIGINT},
      {"SIGTERM", [] { ConsoleUnderTest local; drawSomething(local); raise(SIGTERM); }, -1, SIGTERM},
      {"SIGHUP", [] { ConsoleUnderTest local; drawSomething(local); raise(SIGHUP); }, -1, SIGHUP},
  };
  for (const auto& c : cases) checkWayOut(c);
}

TEST(LocalTerminal, SignalsTheProgramIgnoresStayIgnored) {
  PtyChild child([] {
    // Ignored before attach, SIGHUP must stay ignored: the raise does nothing and the child
    // reaches detach and exits 0.
    signal(SIGHUP, SIG_IGN);
    ConsoleUnderTest local;
    drawSomething(local);
    raise(SIGHUP);
    local.terminal.detach();
    _exit(0);
  });
  Outcome o = child.finish();
  ASSERT_TRUE(WIFEXITED(o.status));
  EXPECT_EQ(WEXITSTATUS(o.status), 0);
}

TEST(LocalTerminal, KeysArriveAsPcCodes) {
  PtyChild child([] {
    ConsoleUnderTest local;
    if (!local.attach()) _exit(90);
    // F1 as 0 59, a lone Escape, x, DEL read as Backspace 8, and Up as 0 72.
    const int want[] = {0, 59, 27, 'x', 8, 0, 72};
    int bad = 0;
    for (int w : want)
      if (local.console.readKey() != w) ++bad;
    local.terminal.detach();
    _exit(bad);
  });
  // Gives the child time to attach before the first key arrives.
  child.pump(200);
  child.send("\x1bOP");
  child.pump(200);
  child.send("\x1b");  // a lone escape: the Escape key once the pause runs out
  child.pump(200);
  // x, DEL and Escape [ A come in one write and must still split into three keys.
  child.send("x\x7f\x1b[A");
  Outcome o = child.finish();
  ASSERT_TRUE(WIFEXITED(o.status));
  EXPECT_EQ(WEXITSTATUS(o.status), 0);
}

TEST(LocalTerminal, AKeyboardThatHangsUpEndsTheWait) {
  PtyChild child([] {
    ConsoleUnderTest local;
    if (!local.attach()) _exit(90);
    // With the master closed, readKey must give 0 instead of waiting, and keyPressed must be
    // false.
    int k = local.console.readKey();
    bool pressed = local.console.keyPressed();
    local.terminal.detach();
    _exit(k == 0 && !pressed ? 0 : 1);
  });
  child.pump(200);
  child.hangUp();
  Outcome o = child.finish();
  ASSERT_TRUE(WIFEXITED(o.status));
  EXPECT_EQ(WEXITSTATUS(o.status), 0);
}

TEST(LocalTerminal, WithoutATerminalNothingIsDrawnAndNothingWaits) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    // With /dev/null as standard input and output there is no terminal at all; the alarm ends the
    // child if anything waits.
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDOUT_FILENO);
    ConsoleUnderTest local;
    bool attached = local.attach();
    local.emulator.emulateText("\x1b[2J\x1b[1;33mHello");
    const console::LocalConsole& console = local.console;
    // The attach fails, no key is waiting and readKey returns 0, yet the screen model still took
    // the text.
    bool ok = !attached && !local.console.keyPressed() && local.console.readKey() == 0 &&
              !console.keyboardWaitable().valid() && console.screen().cell(1, 1).ch == 'H';
    local.terminal.detach();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

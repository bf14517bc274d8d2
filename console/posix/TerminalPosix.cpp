// The sysop's terminal on POSIX: termios raw input, the alternate screen,
// the window size, and giving the terminal back on every way out.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "console/LocalDisplay.h"
#include "console/LocalKeyboard.h"
#include "console/LocalTerminal.h"
#include "console/TerminalCalls.h"
#include "console/TerminalRenderer.h"
#include "console/posix/KeyboardPosix.h"

namespace console {

namespace {

constexpr char kEnter[] = "\x1b[?1049h";
// Clearing and homing first matters where there is no alternate screen
// (the Linux console): the sysop gets a clean screen either way.
constexpr char kLeave[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[2J\x1b[H\x1b[?1049l";

// Static: plain data the signal handlers and the exit hook read, to give
// the terminal back however the process ends.
int outFd = -1;
int inFd = -1;
termios savedInput{};
bool inputRaw = false;
volatile sig_atomic_t needsRestore = 0;
volatile sig_atomic_t resized = 0;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct SavedAction {
  int sig;
  bool ours;
  struct sigaction old;
};
// Static: the handlers to put back.
SavedAction savedActions[sizeof kFatalSignals / sizeof kFatalSignals[0] + 1];
std::terminate_handler previousTerminate = nullptr;

void writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void onFatalSignal(int sig) {
  restoreTerminal();
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);  // delivered with the default action once the handler returns
}

void onResize(int) { resized = 1; }

void onTerminate() {
  restoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void installHandler(SavedAction& slot, int sig, void (*handler)(int)) {
  slot.sig = sig;
  slot.ours = false;
  if (sigaction(sig, nullptr, &slot.old) != 0) return;
  if (slot.old.sa_handler != SIG_DFL || (slot.old.sa_flags & SA_SIGINFO)) return;
  struct sigaction act{};
  act.sa_handler = handler;
  sigemptyset(&act.sa_mask);
  act.sa_flags = SA_RESTART;
  slot.ours = sigaction(sig, &act, nullptr) == 0;
}

void installHandlers() {
  std::size_t i = 0;
  for (int sig : kFatalSignals) installHandler(savedActions[i++], sig, onFatalSignal);
  installHandler(savedActions[i], SIGWINCH, onResize);
  previousTerminate = std::set_terminate(onTerminate);
}

void removeHandlers() {
  for (SavedAction& slot : savedActions)
    if (slot.ours) {
      sigaction(slot.sig, &slot.old, nullptr);
      slot.ours = false;
    }
  std::set_terminate(previousTerminate);
  previousTerminate = nullptr;
}

bool makeInputRaw(int fd) {
  if (tcgetattr(fd, &savedInput) != 0) return false;
  termios raw = savedInput;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // No ISIG: Ctrl-C and Ctrl-Z are keys, so a stray press cannot kill or
  // stop a node. Output processing stays as it was.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &raw) == 0;
}

void querySize(TerminalRenderer& renderer) {
  winsize ws{};
  if (ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
    renderer.setSize(ws.ws_col, ws.ws_row);
  else
    renderer.setSize(80, 25);
}

class TerminalDisplay final : public LocalDisplay {
 public:
  TerminalDisplay() { querySize(renderer_); }

  void show(const ScreenModel& model, int dropFirst, int dropLast) override {
    if (outFd < 0) return;
    if (resized) {
      resized = 0;
      querySize(renderer_);
    }
    renderer_.setDroppableRows(dropFirst, dropLast);
    std::string bytes = renderer_.render(model);
    writeAll(outFd, bytes.data(), bytes.size());
  }

  void bell() override { renderer_.bell(); }

 private:
  TerminalRenderer renderer_;
};

}  // namespace

// Async-signal-safe: write and tcsetattr only.
void restoreTerminal() {
  if (!needsRestore) return;
  needsRestore = 0;
  if (outFd >= 0) writeAll(outFd, kLeave, sizeof kLeave - 1);
  if (inputRaw) tcsetattr(inFd, TCSANOW, &savedInput);
}

bool localTerminalSize(int& cols, int& rows) {
  winsize ws{};
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
    return false;
  cols = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

TerminalParts takeOverTerminal(Clock& clock) {
  outFd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
  inFd = isatty(STDIN_FILENO) ? STDIN_FILENO : -1;
  if (inFd >= 0) inputRaw = makeInputRaw(inFd);
  if (outFd >= 0) writeAll(outFd, kEnter, sizeof kEnter - 1);
  needsRestore = 1;
  installHandlers();
  TerminalParts parts;
  if (inFd >= 0) parts.keyboard = makePosixKeyboard(inFd, clock);
  if (outFd >= 0) parts.display = std::make_unique<TerminalDisplay>();
  return parts;
}

// The alternate screen is in front as soon as it is entered.
void showDoorScreen() {}

void releaseTerminal() {
  restoreTerminal();
  removeHandlers();
  outFd = inFd = -1;
  inputRaw = false;
}

bool terminalHolds(int fd) {
  struct stat line{};
  if (fd < 0 || !isatty(fd) || fstat(fd, &line) != 0) return false;
  for (int ours : {inFd, outFd}) {
    struct stat own{};
    if (ours >= 0 && fstat(ours, &own) == 0 && own.st_rdev == line.st_rdev) return true;
  }
  return false;
}

}  // namespace console

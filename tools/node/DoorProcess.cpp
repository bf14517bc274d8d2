/*
 * Starts a program as a child in its own folder and then watches it. start() builds the argument
 * and environment arrays in the parent, forks, and in the child sets the signal mask, the standard
 * streams and the controlling terminal before it changes folder and execs. Failures in the child
 * go to its standard error and end it with 127. exited() polls for the end without blocking, and
 * waitExit() polls with growing naps and kills the child when the time runs out. The destructor
 * and move assignment use waitExit(0), so a process still running when its owner lets go is killed
 * and reaped at once.
 */
#include "tools/node/DoorProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace bbs {

namespace {

// Only async-signal-safe calls between fork and exec.
void writeError(const char* a, const char* b, const char* c) {
  // Stops at the first failed write: nothing more can be reported from the child.
  for (const char* text : {a, b, ": ", c, "\n"})
    if (write(2, text, std::strlen(text)) < 0) return;
}

}  // namespace

DoorProcess DoorProcess::start(const DoorStart& how) {
  // The strings stay unchanged from here to execve, so the char* taken from them stay valid in the
  // child's copy of the memory.
  std::vector<std::string> all = {how.binary.string()};
  all.insert(all.end(), how.args.begin(), how.args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = how.log.empty() ? std::string("/dev/null") : how.log.string();
  // Made before fork: the child may only call async-signal-safe functions.
  std::vector<std::string> variables;
  // An inherited variable is dropped when it has an added one's name: with "TERM=ansi" added,
  // "TERM=xterm" matches the prefix "TERM=" and only the added value reaches the door.
  auto replaced = [&](const char* v) {
    for (const std::string& added : how.environment)
      if (std::strncmp(v, added.c_str(), added.find('=') + 1) == 0) return true;
    return false;
  };
  for (char** v = environ; *v; ++v)
    if (!replaced(*v)) variables.emplace_back(*v);
  // Added variables go last, after the inherited ones that were not replaced.
  variables.insert(variables.end(), how.environment.begin(), how.environment.end());
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  // The parent returns at once with the child's pid, or -1 when fork failed.
  if (pid != 0) return DoorProcess(pid < 0 ? -1 : pid);

  if (how.unblockSignals) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
  }

  if (!how.console) {
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = how.in >= 0 ? how.in : open("/dev/null", O_RDONLY);
    const int out = how.out >= 0 ? how.out : logFd;
    if (how.controllingTty && in >= 0) {
      // setsid() comes first because only a session leader with no controlling terminal can take
      // one with TIOCSCTTY.
      setsid();
      ioctl(in, TIOCSCTTY, 0);
    }
    if (in >= 0) dup2(in, 0);
    if (out >= 0) dup2(out, 1);
    if (how.errorsToOut && out >= 0)
      dup2(out, 2);
    else if (logFd >= 0)
      dup2(logFd, 2);
  }
  // A failure here is written to descriptor 2, which by now is the log or out unless console is
  // set.
  if (chdir(how.folder.c_str()) != 0) {
    writeError("cannot enter ", how.folder.c_str(), std::strerror(errno));
    // _exit runs no atexit handlers and flushes no stdio buffers copied from the parent.
    _exit(127);
  }
  // Clears close-on-exec, so this one descriptor survives execve with its number unchanged.
  if (how.keepOpen >= 0) fcntl(how.keepOpen, F_SETFD, 0);
  // execve does not search PATH, so binary must be a path to the file itself.
  execve(argv[0], argv.data(), envp.data());
  writeError("cannot start ", argv[0], std::strerror(errno));
  _exit(127);
}

DoorProcess::~DoorProcess() {
  if (pid_ > 0) waitExit(0);
}

DoorProcess& DoorProcess::operator=(DoorProcess&& other) noexcept {
  if (this != &other) {
    if (pid_ > 0) waitExit(0);
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

std::optional<int> DoorProcess::exited() {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  // WNOHANG returns 0 while the child runs. Only a return of the pid means the child was reaped,
  // and pid_ is then cleared so it is never waited on twice.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  pid_ = -1;
  return exitCodeOf(status);
}

int DoorProcess::waitExit(int ms) {
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Short naps at first, so that an exit is seen to the fraction of a
  // millisecond, then longer ones for a door that takes its time.
  auto nap = std::chrono::microseconds(100);
  // The naps go 0.1, 0.2, 0.4, 0.8, 1.6, 3.2 ms, and then 5 ms each. With ms 0 the child is
  // checked once before the kill.
  for (;;) {
    if (const std::optional<int> code = exited()) return *code;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::microseconds(5000));
  }
  int status = 0;
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A door killed by SIGKILL (9) gives 137, as a shell shows it.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace bbs

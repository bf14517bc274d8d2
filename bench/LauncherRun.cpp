/*
 * Forks the launcher on port 0 in a process group of its own, with stdin from /dev/null, stdout to
 * a pipe and stderr to the log, then reads the port from its first line. doors() finds its
 * children through /proc. end() waits for those children, signals the whole group and reaps the
 * launcher; the destructor calls end(0).
 */
#include "LauncherRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ProcFigures.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because a negative poll timeout would wait without limit.
int msLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

LauncherRun::LauncherRun(const fs::path& launcher, const fs::path& door, const fs::path& doorDir,
                         const fs::path& base, const fs::path& log, int waitMs) {
  // Close-on-exec keeps the pipe's own ends out of the launcher; dup2 onto 1 in the child yields a
  // descriptor without that flag, so stdout survives exec.
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    problem_ = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> all = {launcher.string(), "--door",   door.string(), "--door-dir", doorDir.string(),
                                  "--base",          base.string(), "--port",    "0"};
  // Built before fork, so the child only calls system functions.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string logPath = log.string();
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);
    const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nul = open("/dev/null", O_RDONLY);
    if (nul >= 0) dup2(nul, 0);
    dup2(out[1], 1);
    if (logFd >= 0) dup2(logFd, 2);
    execv(argv[0], argv.data());
    // A failed exec gives no port line, so the parent reports the timeout instead.
    _exit(127);
  }
  // The parent drops the write end so that read sees end-of-file once the launcher exits.
  close(out[1]);
  if (pid_ < 0) {
    problem_ = std::string("cannot start the launcher: ") + std::strerror(errno);
    close(out[0]);
    return;
  }
  setpgid(pid_, pid_);  // whichever of parent and child gets there first
  // Its first line names the port.
  std::string line;
  const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  // One deadline covers the whole line; a timeout, end-of-file or read error leaves it unfinished.
  while (line.find('\n') == std::string::npos) {
    pollfd p{out[0], POLLIN, 0};
    const int rc = poll(&p, 1, msLeft(end));
    if (rc < 0 && errno == EINTR) continue;
    char buffer[256];
    const ssize_t n = rc > 0 ? read(out[0], buffer, sizeof buffer) : -1;
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::size_t colon = line.rfind(':');
  if (line.rfind("listening on", 0) == 0 && colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
  if (port_ <= 0) problem_ = "the launcher did not say its port within " + std::to_string(waitMs) + " ms (see " + logPath + ")";
}

LauncherRun::~LauncherRun() { end(0); }

bool LauncherRun::alive() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Reaping resets pid_, after which doors() and end() do nothing.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

std::vector<pid_t> LauncherRun::doors() const {
  std::vector<pid_t> found;
  if (pid_ <= 0) return found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
    // Only direct children of the launcher are counted.
    if (parentOf(pid) == pid_) found.push_back(pid);
  }
  return found;
}

void LauncherRun::end(int ms) {
  if (pid_ <= 0) return;
  const pid_t group = pid_;
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!doors().empty() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Whatever is left of the group, the launcher last of all.
  kill(-group, SIGTERM);
  const auto grace = Clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0 && Clock::now() < grace)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // SIGKILL goes to the group even after the launcher exited in the grace period, ending any door
  // that ignored SIGTERM.
  kill(-group, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace bench

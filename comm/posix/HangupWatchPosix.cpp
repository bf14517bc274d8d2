// A self-pipe written by the handler of SIGHUP and SIGTERM: BBSes end a door
// whose caller has left with either, so both are a hang-up, which ends the
// session the usual way and saves what a hang-up saves.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/posix/Descriptor.h"
#include "comm/HangupWatch.h"

namespace comm {

namespace {
// Static: process-wide; the signal handler has no other way to reach them.
int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t hungUp = 0;
std::atomic<bool> installed{false};

extern "C" void onHangup(int) {
  const int savedErrno = errno;
  hungUp = 1;
  const char token = 1;
  [[maybe_unused]] ssize_t ignored = write(pipeEnds[1], &token, 1);
  errno = savedErrno;
}
}  // namespace

bool installHangupWatch() {
  if (installed.exchange(true)) return pipeEnds[0] >= 0;
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return false;
  }
  struct sigaction action {};
  action.sa_handler = onHangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  const bool caught = sigaction(SIGHUP, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
  // Only now may they arrive: a door started with them blocked (a BBS that
  // forks from a thread that blocks them) would not hear its hang-up, and
  // one that came before the handler was in is delivered to it here.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
  return caught;
}

Waitable hangupWaitable() { return waitableOf(pipeEnds[0]); }

bool hangupSignalled() { return hungUp != 0; }

}  // namespace comm

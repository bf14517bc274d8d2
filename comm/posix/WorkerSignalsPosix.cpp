#include <pthread.h>
#include <signal.h>

#include <initializer_list>
#include <mutex>

#include "comm/WorkerSignals.h"

namespace comm {

namespace {

// A real-time signal that nothing else in the door uses.
int interruptSignal() { return SIGRTMAX - 3; }

extern "C" void onInterrupt(int) {}

}  // namespace

void keepSignalsFromThisThread() {
  sigset_t set;
  sigfillset(&set);
  // Faults raised by the thread itself must still reach it.
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&set, fault);
  sigdelset(&set, interruptSignal());
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void installWorkerInterrupt() {
  // A signal's handler is the process's, not a link's: set once.
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the interrupted call returns
    sigaction(interruptSignal(), &action, nullptr);
  });
}

void interruptWorker(std::thread& thread) {
  if (thread.joinable()) pthread_kill(thread.native_handle(), interruptSignal());
}

}  // namespace comm

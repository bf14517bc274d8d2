/*
 * Builds a timed signal schedule from a DoorEnd and sends each step once, in order, when it falls
 * due; closeLine gets no steps.
 */
#include "tools/bbs/HangUpSignals.h"

#include <signal.h>

namespace bbs {

HangUpSignals::HangUpSignals(DoorEnd end) : start_(Clock::now()) {
  using std::chrono::seconds;
  if (end == DoorEnd::hupTermKill) steps_ = {{seconds(0), SIGHUP}, {seconds(5), SIGTERM}, {seconds(10), SIGKILL}};
  if (end == DoorEnd::hupAndCloseLine) steps_ = {{seconds(0), SIGHUP}};
  if (end == DoorEnd::kill) steps_ = {{seconds(0), SIGKILL}};
}

void HangUpSignals::send(pid_t pid) {
  // Several overdue steps all go out in one call. A pid of zero or below still advances the steps
  // without signalling.
  while (pending() && Clock::now() - start_ >= steps_[next_].after) {
    if (pid > 0) kill(pid, steps_[next_].signal);
    ++next_;
  }
}

}  // namespace bbs

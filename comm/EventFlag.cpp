/*
 * A manual-reset event built on a mutex, a flag and a condition variable; waits test the flag, so
 * a signal before the wait is not lost.
 */
#include "comm/EventFlag.h"

#include <chrono>

namespace comm {

bool EventFlag::create(bool initiallySignalled) {
  std::lock_guard<std::mutex> hold(mutex_);
  signalled_ = initiallySignalled;
  return true;
}

void EventFlag::signal() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    signalled_ = true;
  }
  changed_.notify_all();
}

void EventFlag::reset() {
  std::lock_guard<std::mutex> hold(mutex_);
  signalled_ = false;
}

bool EventFlag::isSignalled() {
  std::lock_guard<std::mutex> hold(mutex_);
  return signalled_;
}

bool EventFlag::waitFor(int ms) {
  std::unique_lock<std::mutex> hold(mutex_);
  // A negative ms becomes 0, which only checks the flag.
  return changed_.wait_for(hold, std::chrono::milliseconds(ms < 0 ? 0 : ms), [this] { return signalled_; });
}

}  // namespace comm

#include "comm/EventFlag.h"

#include <chrono>

bool EventFlag::Create(bool initiallySignalled) {
  std::lock_guard<std::mutex> hold(mutex_);
  signalled_ = initiallySignalled;
  return true;
}

void EventFlag::Signal() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    signalled_ = true;
  }
  changed_.notify_all();
}

void EventFlag::Reset() {
  std::lock_guard<std::mutex> hold(mutex_);
  signalled_ = false;
}

bool EventFlag::IsSignalled() {
  std::lock_guard<std::mutex> hold(mutex_);
  return signalled_;
}

bool EventFlag::WaitFor(int ms) {
  std::unique_lock<std::mutex> hold(mutex_);
  return changed_.wait_for(hold, std::chrono::milliseconds(ms < 0 ? 0 : ms), [this] { return signalled_; });
}


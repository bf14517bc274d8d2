#pragma once
// A manual-reset event that the platform's wait can sleep on beside a line:
// its waitable is ready exactly while the event is signalled. Signalling an
// event that is already signalled costs no system call.
#include <atomic>
#include <mutex>

#include "base/Waitable.h"

namespace comm {

class WakePipe {
 public:
  WakePipe() = default;
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  bool create();
  void signal();
  void reset();
  bool isSignalled() const { return signalled_.load(); }
  Waitable waitable() const { return readEnd_; }
  // True when signalled within ms milliseconds.
  bool waitFor(int ms);

 private:
  // On POSIX the two ends of a pipe.
  Waitable readEnd_;
  Waitable writeEnd_;
  std::mutex mutex_;
  std::atomic<bool> signalled_{false};
};

}  // namespace comm

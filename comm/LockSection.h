#pragma once
// A mutual-exclusion lock for the threads of this process; usable with
// std::lock_guard.
#include <mutex>

namespace comm {

class LockSection {
 public:
  void enter() { mutex_.lock(); }
  void leave() { mutex_.unlock(); }
  void lock() { enter(); }
  void unlock() { leave(); }

 private:
  std::mutex mutex_;
};

}  // namespace comm

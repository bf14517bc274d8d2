#pragma once
// A mutual-exclusion lock for the threads of this process; usable with
// std::lock_guard.
#include <mutex>

class LockSection {
 public:
  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }
  void lock() { Enter(); }
  void unlock() { Leave(); }

 private:
  std::mutex mutex_;
};

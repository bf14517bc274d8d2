#pragma once
// A manual-reset event that poll can wait on beside a line's descriptor: its
// descriptor is readable exactly while the event is signalled. Signalling an
// event that is already signalled costs no system call.
#include <atomic>
#include <mutex>

class WakePipe {
 public:
  WakePipe() = default;
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  bool Create();
  void Signal();
  void Reset();
  bool IsSignalled() const { return signalled_.load(); }
  int Fd() const { return readEnd_; }
  // True when signalled within ms milliseconds.
  bool WaitFor(int ms);

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::mutex mutex_;
  std::atomic<bool> signalled_{false};
};

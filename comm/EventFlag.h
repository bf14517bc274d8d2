#pragma once
// A manual-reset event for the links' threads: once signalled it stays so
// until Reset. Every wait is bounded.
#include <condition_variable>
#include <mutex>

class EventFlag {
 public:
  bool Create(bool initiallySignalled);
  void Signal();
  void Reset();
  bool IsSignalled();
  // True when the event was (or became) signalled within ms milliseconds.
  bool WaitFor(int ms);
  // Signals first, so that a thread still waiting wakes.
  void Dispose() { Signal(); }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

#pragma once
// A manual-reset event for the links' threads: once signalled it stays so
// until reset. Every wait is bounded.
#include <condition_variable>
#include <mutex>

namespace comm {

class EventFlag {
 public:
  bool create(bool initiallySignalled);
  void signal();
  void reset();
  bool isSignalled();
  // True when the event was (or became) signalled within ms milliseconds.
  bool waitFor(int ms);
  // Signals first, so that a thread still waiting wakes.
  void dispose() { signal(); }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

}  // namespace comm

#pragma once
// A link's worker thread. A thread cannot be ended by force: its owner asks
// it to stop (interrupting a system call it waits in) and joins it once it
// has, so no worker outlives its link.
#include <functional>
#include <memory>
#include <thread>

#include "comm/EventFlag.h"

namespace comm {

class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(WorkerThread&&) = default;
  WorkerThread& operator=(WorkerThread&&) = default;
  // Joins a thread still there.
  ~WorkerThread();

  // Starts body at once on a new thread; false when none could be made.
  bool create(std::function<void()> body);
  // True once body has returned (at once if it already has).
  bool waitEnded(int ms);
  // Breaks the thread out of a system call it waits in.
  void interrupt();
  // Waits for body to return and the thread to end.
  void join();
  bool exists() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  std::shared_ptr<EventFlag> ended_;
};

}  // namespace comm

#pragma once
// A link's worker thread. A thread cannot be ended by force, so a worker
// that does not end in time is let go (detached) and must hold its own
// references to whatever it still touches.
#include <functional>
#include <memory>
#include <thread>

#include "comm/EventFlag.h"

class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(WorkerThread&&) = default;
  WorkerThread& operator=(WorkerThread&&) = default;
  // Detaches a thread still running rather than ending the program.
  ~WorkerThread();

  // Starts body at once on a new thread; false when none could be made.
  bool create(std::function<void()> body);
  // True once body has returned (at once if it already has).
  bool waitEnded(int ms);
  // Breaks the thread out of a system call it waits in.
  void interrupt();
  // Joins a thread whose body has returned, or lets a running one go.
  void finish();
  void detach();
  bool exists() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  std::shared_ptr<EventFlag> ended_;
};

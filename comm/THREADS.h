#pragma once
// Event, lock and thread wrappers the links' workers run on. Every wait is
// bounded; a thread cannot be ended by force, so a worker that does not end
// in time is let go (detached) and must hold its own references to whatever
// it still touches.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A manual-reset event: once signalled it stays so until Reset.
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

// A mutual-exclusion lock for the threads of this process; usable with
// std::lock_guard.
class LockSection {
 public:
  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }
  void lock() { Enter(); }
  void unlock() { Leave(); }

 private:
  std::mutex mutex_;
};

class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(WorkerThread&&) = default;
  WorkerThread& operator=(WorkerThread&&) = default;
  // Detaches a thread still running rather than ending the program.
  ~WorkerThread();

  // Starts body at once on a new thread; false when none could be made.
  bool Create(std::function<void()> body);
  // True once body has returned (at once if it already has).
  bool WaitEnded(int ms);
  // Breaks the thread out of a system call it waits in.
  void Interrupt();
  // Joins a thread whose body has returned, or lets a running one go.
  void Finish();
  void Detach();
  bool Exists() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  std::shared_ptr<EventFlag> ended_;
};

/*
 * Implements the event flag and the worker thread wrapper. Each thread body signals an event flag
 * it shares with its wrapper when it returns, so a wait can be bounded and Finish can choose to
 * join or detach.
 */
#include "comm/THREADS.h"

#include "comm/WorkerSignals.h"

#include <chrono>
#include <system_error>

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

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) Finish();
}

bool WorkerThread::Create(std::function<void()> body) {
  if (thread_.joinable()) return false;
  // Shared with the lambda so the flag outlives the wrapper if the thread is detached.
  auto ended = std::make_shared<EventFlag>();
  ended->Create(false);
  try {
    thread_ = std::thread([ended, body = std::move(body)] {
      body();
      ended->Signal();
    });
  } catch (const std::system_error&) {
    return false;
  }
  ended_ = std::move(ended);
  return true;
}

bool WorkerThread::WaitEnded(int ms) { return !ended_ || ended_->WaitFor(ms); }

void WorkerThread::Interrupt() { interruptWorker(thread_); }

void WorkerThread::Finish() {
  if (!thread_.joinable()) return;
  // Joins only a body that has returned; a running one is detached so this does not wait on it.
  if (ended_ && ended_->IsSignalled())
    thread_.join();
  else
    thread_.detach();
}

void WorkerThread::Detach() {
  if (thread_.joinable()) thread_.detach();
}

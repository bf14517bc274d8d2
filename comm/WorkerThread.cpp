#include "comm/WorkerThread.h"

#include <system_error>

#include "comm/WorkerSignals.h"

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) finish();
}

bool WorkerThread::create(std::function<void()> body) {
  if (thread_.joinable()) return false;
  auto ended = std::make_shared<EventFlag>();
  ended->create(false);
  try {
    thread_ = std::thread([ended, body = std::move(body)] {
      body();
      ended->signal();
    });
  } catch (const std::system_error&) {
    return false;
  }
  ended_ = std::move(ended);
  return true;
}

bool WorkerThread::waitEnded(int ms) { return !ended_ || ended_->waitFor(ms); }

void WorkerThread::interrupt() { interruptWorker(thread_); }

void WorkerThread::finish() {
  if (!thread_.joinable()) return;
  if (ended_ && ended_->isSignalled())
    thread_.join();
  else
    thread_.detach();
}

void WorkerThread::detach() {
  if (thread_.joinable()) thread_.detach();
}

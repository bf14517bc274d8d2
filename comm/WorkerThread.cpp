#include "comm/WorkerThread.h"

#include <system_error>

#include "comm/WorkerSignals.h"

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) Finish();
}

bool WorkerThread::Create(std::function<void()> body) {
  if (thread_.joinable()) return false;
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
  if (ended_ && ended_->IsSignalled())
    thread_.join();
  else
    thread_.detach();
}

void WorkerThread::Detach() {
  if (thread_.joinable()) thread_.detach();
}

/*
 * Runs a body on a std::thread and signals a shared EventFlag when it returns, so the owner can
 * wait with a timeout before joining.
 */
#include "comm/WorkerThread.h"

#include <system_error>

#include "comm/WorkerSignals.h"

namespace comm {

WorkerThread::~WorkerThread() { join(); }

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

// A thread never created, or one whose creation failed, counts as ended.
bool WorkerThread::waitEnded(int ms) { return !ended_ || ended_->waitFor(ms); }

void WorkerThread::interrupt() { interruptWorker(thread_); }

void WorkerThread::join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace comm

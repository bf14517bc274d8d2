#include "comm/CommLink.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "comm/EnterKey.h"
#include "comm/LinkState.h"
#include "comm/Utf8Caller.h"
#include "comm/WorkerSignals.h"
#include "comm/WorkerThread.h"

struct LinkWorkers {
  std::vector<WorkerThread> threads;
};

namespace {
constexpr int kWorkerEndMs = 1000;
constexpr int kInterruptAfterMs = 20;
// Waits on the workers are bounded so that a wake lost to a race costs at
// most this long; they normally end at the worker's signal.
constexpr int kWaitSliceMs = 1000;
}  // namespace

CommLink::~CommLink() { stopWorkers(); }

bool CommLink::startWorkers(std::shared_ptr<LinkState> state, ThreadEntry first, ThreadEntry second) {
  if (workersStarted_) return false;
  workersStarted_ = true;
  if (!workers_) workers_ = std::make_shared<LinkWorkers>();
  installWorkerInterrupt();
  state_ = std::move(state);
  if (!state_) return false;
  if (utf8Caller) {
    state_->utf8 = true;
    state_->decoder = std::make_unique<Utf8InputDecoder>(std::move(state_->decoder));
  }
  state_->decoder = std::make_unique<EnterKeyDecoder>(std::move(state_->decoder));
  // A link whose workers cannot run moves no bytes: it reads as hung up, so
  // the door ends instead of talking to no one.
  if (!state_->create() || !first || !state_->in.handle.valid() || !state_->out.handle.valid()) {
    state_->markGone(nullptr, 0);
    return false;
  }
  for (ThreadEntry entry : {first, second}) {
    if (!entry) continue;
    WorkerThread thread;
    std::shared_ptr<LinkState> shared = state_;
    CommLink* self = this;
    const bool started = thread.create([shared, entry, self] {
      keepSignalsFromThisThread();
      if (!shared->stop.load()) entry(WorkerContext{*self, *shared});
    });
    if (!started) {
      state_->markGone(nullptr, 0);
      return false;
    }
    workers_->threads.push_back(std::move(thread));
  }
  return true;
}

bool CommLink::stopWorkers() {
  workersStarted_ = false;
  bool allEnded = true;
  if (state_) state_->requestStop();
  if (workers_) {
    for (WorkerThread& thread : workers_->threads) {
      // A worker asleep in poll sees the stop at once; one caught in a write
      // that waits for the far end is interrupted until it notices.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWorkerEndMs);
      bool ended = thread.waitEnded(kInterruptAfterMs);
      while (!ended && std::chrono::steady_clock::now() < deadline) {
        thread.interrupt();
        ended = thread.waitEnded(kInterruptAfterMs);
      }
      if (!ended) allEnded = false;
      thread.finish();  // joins an ended thread, lets go of one that is not
    }
    workers_->threads.clear();
  }
  if (state_) takeWorkerError();
  state_.reset();
  return allEnded;
}

void CommLink::takeWorkerError() {
  std::string text;
  if (state_ && state_->takeError(text)) errorText = text;
}

void CommLink::SetThreadEntries(ThreadEntry a, ThreadEntry b) {
  entryA_ = a;
  entryB_ = b;
}

Waitable CommLink::inputWaitable() { return state_ ? state_->inputReady.waitable() : Waitable{}; }

bool CommLink::InputWaiting() {
  takeWorkerError();
  return state_ && state_->input.used() > 0;
}

bool CommLink::IsConnected() {
  takeWorkerError();
  return state_ && state_->connected.load();
}

void CommLink::QueueStatus(std::int32_t& inRoom, std::int32_t& outRoom, std::int32_t& inUsed,
                           std::int32_t& outUsed) {
  inRoom = outRoom = inUsed = outUsed = 0;
  if (!state_) return;
  inUsed = state_->input.used();
  inRoom = state_->input.room();
  outUsed = state_->output.used();
  outRoom = state_->output.room();
}

bool CommLink::CanSend(std::int32_t count) { return state_ && count <= state_->output.room(); }

char CommLink::ReceiveByte() {
  char c = '\0';
  std::int32_t received = 0;
  ReceiveBytes(&c, 1, received);
  return received == 1 ? c : '\0';
}

bool CommLink::SendByte(char c) {
  std::int32_t written = 0;
  SendBytes(&c, 1, written);
  return written == 1;
}

// Queues all of data, a piece at a time when it is more than the room, and
// waits for the writer to make room only while the caller is there.
void CommLink::SendBytes(const char* data, std::int32_t count, std::int32_t& written) {
  written = 0;
  LinkState* st = state_.get();
  if (!st || !data || count <= 0) return;
  auto lastProgress = std::chrono::steady_clock::now();
  for (;;) {
    std::int32_t put;
    {
      std::lock_guard<LockSection> hold(st->outputLock);
      put = st->output.put(data + written, count - written);
    }
    written += put;
    if (put > 0) st->outputWake.signal();
    if (written == count || !st->connected.load()) break;
    st->roomFreed.reset();
    if (st->output.room() > 0 || !st->connected.load()) continue;
    if (st->roomFreed.waitFor(std::min(kWaitSliceMs, st->sendStallMs))) {
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress >= std::chrono::milliseconds(st->sendStallMs)) {
      st->markGone(nullptr, 0);
    }
  }
}

void CommLink::ReceiveBytes(char* data, std::int32_t count, std::int32_t& received) {
  received = 0;
  LinkState* st = state_.get();
  if (!st || !data || count <= 0) return;
  // More than the queue holds can never be waited for at once.
  const std::int32_t wanted = std::min(count, st->input.size());
  while (st->input.used() < wanted && st->connected.load()) {
    st->inputArrived.reset();
    if (st->input.used() >= wanted || !st->connected.load()) break;
    st->inputArrived.waitFor(kWaitSliceMs);
  }
  {
    std::lock_guard<LockSection> hold(st->inputLock);
    received = st->input.get(data, count, true);
    if (st->input.used() == 0 && st->connected.load()) st->inputReady.reset();
  }
  if (received > 0) st->inputWake.signal();
  takeWorkerError();
}

void CommLink::DiscardOutput() {
  LinkState* st = state_.get();
  if (!st) return;
  {
    std::lock_guard<LockSection> hold(st->outputLock);
    st->output.clear();
    ++st->outputGeneration;
  }
  st->roomFreed.signal();
}

void CommLink::DiscardInput() {
  LinkState* st = state_.get();
  if (!st) return;
  {
    std::lock_guard<LockSection> hold(st->inputLock);
    st->input.clear();
    if (st->connected.load()) st->inputReady.reset();
  }
  st->inputWake.signal();
}

// Waits, without using the processor, until the writer has put every queued
// byte on the line or the line is gone.
void CommLink::DrainOutput(SliceRoutine slice) {
  LinkState* st = state_.get();
  if (!st) return;
  while (st->output.used() > 0 && st->connected.load() && !st->stop.load()) {
    st->roomFreed.reset();
    if (st->output.used() == 0 || !st->connected.load()) break;
    if (slice) {
      slice();
      slice();
    }
    st->roomFreed.waitFor(slice ? 1 : kWaitSliceMs);
  }
}

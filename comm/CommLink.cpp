#include "comm/CommLink.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "comm/EnterKey.h"
#include "comm/HangupWatch.h"
#include "comm/LinkPump.h"
#include "comm/LinkState.h"
#include "comm/Utf8Caller.h"
#include "comm/WorkerSignals.h"
#include "comm/WorkerThread.h"

namespace comm {

class LinkWorkers {
 public:
  std::vector<WorkerThread> threads;
};

namespace {
constexpr int kInterruptAfterMs = 20;
// Waits on the workers are bounded so that a wake lost to a race costs at
// most this long; they normally end at the worker's signal.
constexpr int kWaitSliceMs = 1000;
// A send held up by a caller who reads nothing, waiting by itself, looks this
// often for the BBS's hang-up.
constexpr int kSendWaitSliceMs = 100;

struct PumpSide {
  bool reads;
  bool writes;
};
}  // namespace

CommLink::CommLink() : workers_(std::make_unique<LinkWorkers>()) {}

CommLink::~CommLink() { stopPump(); }

bool CommLink::startPump(std::shared_ptr<LinkState> state, Workers workers) {
  if (state_) return false;  // already running
  installWorkerInterrupt();
  state_ = std::move(state);
  if (!state_) return false;
  if (utf8Caller) state_->utf8 = true;
  if (utf8Caller || utf8Keys) state_->decoder = std::make_unique<Utf8InputDecoder>(std::move(state_->decoder));
  state_->decoder = std::make_unique<EnterKeyDecoder>(std::move(state_->decoder));
  // A link whose workers cannot run moves no bytes: it reads as hung up, so
  // the door ends instead of talking to no one.
  if (!state_->create() || !state_->in.handle.valid() || !state_->out.handle.valid()) {
    state_->markGone(nullptr, 0);
    return false;
  }
  const std::vector<PumpSide> sides = workers == Workers::ReaderAndWriter
                                          ? std::vector<PumpSide>{{false, true}, {true, false}}
                                          : std::vector<PumpSide>{{true, true}};
  for (const PumpSide side : sides) {
    WorkerThread thread;
    std::shared_ptr<LinkState> shared = state_;
    const bool started = thread.create([shared, side] {
      keepSignalsFromThisThread();
      if (!shared->stop.load()) runLinkPump(*shared, side.reads, side.writes);
    });
    if (!started) {
      state_->markGone(nullptr, 0);
      return false;
    }
    workers_->threads.push_back(std::move(thread));
  }
  return true;
}

void CommLink::stopPump() {
  if (state_) state_->requestStop();
  for (WorkerThread& thread : workers_->threads) {
    // A worker asleep in poll sees the stop at once; one caught in a write
    // that waits for the far end is interrupted until it notices.
    while (!thread.waitEnded(kInterruptAfterMs)) thread.interrupt();
    thread.join();
  }
  workers_->threads.clear();
  if (!state_) return;
  takeWorkerError();
  if (!state_->connected.load()) lineGone_ = true;
  state_.reset();
}

void CommLink::attachFailed(const std::string& text) {
  errorText = text;
  initFailed = true;
  lineGone_ = true;
}

void CommLink::takeWorkerError() {
  std::string text;
  if (state_ && state_->takeError(text)) errorText = text;
}

void CommLink::release() { stopPump(); }

Waitable CommLink::inputWaitable() { return state_ ? state_->inputReady.waitable() : Waitable{}; }

bool CommLink::inputWaiting() {
  takeWorkerError();
  return state_ && state_->input.used() > 0;
}

bool CommLink::isConnected() {
  takeWorkerError();
  return state_ ? state_->connected.load() : !lineGone_;
}

// Queues all of bytes, a piece at a time when it is more than the room, and
// waits for the writer to make room only while the caller is there and the
// BBS has not hung up: told to go, the door drops what does not fit.
void CommLink::send(std::string_view bytes) {
  LinkState* st = state_.get();
  if (!st || bytes.empty()) return;
  const char* data = bytes.data();
  const auto count = static_cast<std::int32_t>(bytes.size());
  std::int32_t written = 0;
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
    if (hangupSignalled()) break;
    const auto stalled = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                               lastProgress);
    if (waitForRoom(std::max(1, st->sendStallMs - static_cast<int>(stalled.count())))) {
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress >= std::chrono::milliseconds(st->sendStallMs)) {
      st->markGone(nullptr, 0);
    }
  }
}

char CommLink::receive() {
  LinkState* st = state_.get();
  if (!st) return '\0';
  while (st->input.used() == 0 && st->connected.load()) {
    st->inputArrived.reset();
    if (st->input.used() > 0 || !st->connected.load()) break;
    st->inputArrived.waitFor(kWaitSliceMs);
  }
  char c = '\0';
  std::int32_t received = 0;
  {
    std::lock_guard<LockSection> hold(st->inputLock);
    received = st->input.get(&c, 1, true);
    if (st->input.used() == 0 && st->connected.load()) st->inputReady.reset();
  }
  if (received > 0) st->inputWake.signal();
  takeWorkerError();
  return received == 1 ? c : '\0';
}

// Waits, without using the processor, until the writer has taken every
// queued byte for the line, the line is gone, the BBS hung up, or ms have
// passed.
void CommLink::flush(int ms) {
  LinkState* st = state_.get();
  if (!st) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (st->output.used() > 0 && st->connected.load() && !st->stop.load() && !hangupSignalled()) {
    st->roomFreed.reset();
    if (st->output.used() == 0 || !st->connected.load()) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    waitForRoom(static_cast<int>(left));
  }
}

void CommLink::setRoomWait(std::function<bool(int ms)> wait) { roomWait_ = std::move(wait); }

Waitable CommLink::roomWaitable() { return state_ ? state_->roomFreed.waitable() : Waitable{}; }

bool CommLink::roomFreed() { return state_ && state_->roomFreed.isSignalled(); }

bool CommLink::waitForRoom(int ms) {
  if (roomWait_) return roomWait_(ms);
  return state_->roomFreed.waitFor(std::min(ms, kSendWaitSliceMs));
}

}  // namespace comm

#include "engine/LinkSetup.h"

#include <memory>

#include "comm/CommLink.h"
#include "comm/HangupWatch.h"
#include "comm/SerialLink.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"
#include "console/Clock.h"
#include "engine/Session.h"

namespace {

// How long the end of a session waits for the last screen to reach the
// caller before the workers stop.
constexpr int kFinalFlushMs = 2000;
constexpr int kFlushSliceMs = 10;

// The worker threads start here and call straight back into the link that
// started them.
void workerEntryA(const WorkerContext& worker) {
  if (auto* telnetLink = dynamic_cast<TelnetLink*>(&worker.link))
    telnetLink->ReaderBody(worker.state);
  else
    worker.link.WorkerBody(worker.state);
}

void workerEntryB(const WorkerContext& worker) {
  if (auto* telnetLink = dynamic_cast<TelnetLink*>(&worker.link))
    telnetLink->WriterBody(worker.state);
  else
    worker.link.WorkerBody(worker.state);
}

void flushOutput(CommLink& link) {
  const std::int64_t deadline = engineClock().monotonicMs() + kFinalFlushMs;
  for (;;) {
    std::int32_t inRoom = 0, outRoom = 0, inUsed = 0, outUsed = 0;
    link.QueueStatus(inRoom, outRoom, inUsed, outUsed);
    if (outUsed == 0 || !link.IsConnected() || engineClock().monotonicMs() >= deadline) return;
    engineClock().sleepMs(kFlushSliceMs);
  }
}

}  // namespace

void openSessionLink() {
  installHangupWatch();
  if (Session.engine.stdio)
    commLink = std::make_unique<StdioLink>();
  else if (Session.engine.telnet)
    commLink = std::make_unique<TelnetLink>();
  else
    commLink = std::make_unique<SerialLink>();
  commLink->SetThreadEntries(workerEntryA, workerEntryB);
  commLink->keepOpen = true;
  commLink->AttachHandle(commHandle);
}

void releaseSessionLink() {
  if (commLink) {
    flushOutput(*commLink);
    // Workers end while the link is whole; then it goes, the BBS's handle
    // staying open.
    commLink->Suspend(false);
  }
  commLink.reset();
}

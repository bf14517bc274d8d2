#include "engine/LinkSetup.h"

#include <memory>
#include <string>

#include "comm/CommLink.h"
#include "comm/ConnectBackLink.h"
#include "comm/HangupWatch.h"
#include "comm/SerialLink.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"
#include "console/Clock.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"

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
  // Told to go, the door goes now: the BBS kills what is still there soon after.
  if (hangupSignalled()) return;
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
  const std::uint16_t connectPort = Session.engine.connectPort;
  if (connectPort != 0)
    commLink = std::make_unique<ConnectBackLink>();
  else if (Session.engine.stdio)
    commLink = std::make_unique<StdioLink>();
  else if (Session.engine.telnet)
    commLink = std::make_unique<TelnetLink>(Session.engine.rawSocket ? TelnetLink::Telnet::Raw
                                                                     : TelnetLink::Telnet::Spoken);
  else
    commLink = std::make_unique<SerialLink>();
  commLink->SetThreadEntries(workerEntryA, workerEntryB);
  commLink->keepOpen = true;
  commLink->utf8Caller = Session.engine.utf8;
  commLink->AttachHandle(connectPort != 0 ? connectPort : commHandle);
  if (connectPort != 0 && commLink->initFailed) {
    // Nothing to talk to: a start-up stop, as for a missing drop file.
    const std::string text = "\a\a\xFE ERROR: " + commLink->errorText.str() + "!\n\r";
    commLink.reset();
    startupMessage(text);
    exitProcess(0);
  }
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

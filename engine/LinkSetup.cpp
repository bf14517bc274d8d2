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
#include "engine/DoorContext.h"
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
  const std::int64_t deadline = doorContext().clock().monotonicMs() + kFinalFlushMs;
  for (;;) {
    std::int32_t inRoom = 0, outRoom = 0, inUsed = 0, outUsed = 0;
    link.QueueStatus(inRoom, outRoom, inUsed, outUsed);
    if (outUsed == 0 || !link.IsConnected() || doorContext().clock().monotonicMs() >= deadline) return;
    doorContext().clock().sleepMs(kFlushSliceMs);
  }
}

}  // namespace

void openSessionLink() {
  installHangupWatch();
  const std::uint16_t connectPort = session().engine.connectPort;
  if (connectPort != 0)
    callerLink() = std::make_unique<ConnectBackLink>();
  else if (session().engine.stdio)
    callerLink() = std::make_unique<StdioLink>();
  else if (session().engine.telnet)
    callerLink() = std::make_unique<TelnetLink>(session().engine.rawSocket ? TelnetLink::Telnet::Raw
                                                                     : TelnetLink::Telnet::Spoken);
  else
    callerLink() = std::make_unique<SerialLink>();
  callerLink()->SetThreadEntries(workerEntryA, workerEntryB);
  callerLink()->keepOpen = true;
  callerLink()->utf8Caller = session().engine.utf8;
  callerLink()->AttachHandle(connectPort != 0 ? connectPort : lineHandle());
  if (connectPort != 0 && callerLink()->initFailed) {
    // Nothing to talk to: a start-up stop, as for a missing drop file.
    const std::string text = "\a\a\xFE ERROR: " + callerLink()->errorText.str() + "!\n\r";
    callerLink().reset();
    startupMessage(text);
    exitProcess(0);
  }
}

void releaseSessionLink() {
  if (callerLink()) {
    flushOutput(*callerLink());
    // Workers end while the link is whole; then it goes, the BBS's handle
    // staying open.
    callerLink()->Suspend(false);
  }
  callerLink().reset();
}

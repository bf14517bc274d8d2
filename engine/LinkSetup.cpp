#include "engine/LinkSetup.h"

#include <memory>
#include <string>

#include "comm/CommLink.h"
#include "comm/ConnectBackLink.h"
#include "comm/HangupWatch.h"
#include "comm/SerialLink.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"
#include "engine/Session.h"
#include "engine/SessionLoop.h"
#include "engine/StartupMessage.h"

namespace engine {

namespace {

// How long the end of a session waits for the last screen to reach the
// caller before the workers stop.
constexpr int kFinalFlushMs = 2000;

void flushOutput(comm::CommLink& link) {
  // Told to go, the door goes now: the BBS kills what is still there soon after.
  if (comm::hangupSignalled()) return;
  link.flush(kFinalFlushMs);
}

}  // namespace

SessionStop openSessionLink(const CallerLine& line) {
  comm::installHangupWatch();
  switch (line.kind) {
    case CallerLineKind::ConnectBack:
      callerLink() = std::make_unique<comm::ConnectBackLink>();
      break;
    case CallerLineKind::Stdio:
      callerLink() = std::make_unique<comm::StdioLink>();
      break;
    case CallerLineKind::Telnet:
    case CallerLineKind::RawSocket:
      callerLink() = std::make_unique<comm::TelnetLink>(
          line.kind == CallerLineKind::RawSocket ? comm::TelnetLink::Telnet::Raw : comm::TelnetLink::Telnet::Spoken);
      break;
    case CallerLineKind::Serial:
    case CallerLineKind::Local:
      callerLink() = std::make_unique<comm::SerialLink>();
      break;
  }
  callerLink()->keepOpen = true;
  // A caller who takes no output holds the door in the session's own wait,
  // which the BBS's hang-up ends at once.
  callerLink()->setRoomWait([](int ms) { return waitInSession(Until::Room, ms, Watch::HangUp); });
  callerLink()->utf8Caller = session().engine.utf8;
  callerLink()->utf8Keys = session().engine.utf8Keys;
  const bool connectBack = line.kind == CallerLineKind::ConnectBack;
  callerLink()->attach(connectBack ? line.port : line.handle);
  if (connectBack && callerLink()->initFailed) {
    // Nothing to talk to: a start-up stop, as for a missing drop file.
    const std::string text = "\a\a\xFE ERROR: " + callerLink()->errorText.str() + "!\n\r";
    callerLink().reset();
    return startupStop(text);
  }
  return std::nullopt;
}

void releaseSessionLink() {
  if (callerLink()) {
    flushOutput(*callerLink());
    // Workers end while the link is whole; then it goes, the BBS's handle
    // staying open.
    callerLink()->release();
  }
  callerLink().reset();
}

}  // namespace engine

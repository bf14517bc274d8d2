#include "engine/LinkSetup.h"

#include <memory>
#include <string>

#include "comm/CommLink.h"
#include "comm/ConnectBackLink.h"
#include "comm/HangupWatch.h"
#include "comm/SerialLink.h"
#include "comm/StdioLink.h"
#include "comm/TelnetLink.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"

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

void openSessionLink() {
  comm::installHangupWatch();
  const std::uint16_t connectPort = session().engine.connectPort;
  if (connectPort != 0)
    callerLink() = std::make_unique<comm::ConnectBackLink>();
  else if (session().engine.stdio)
    callerLink() = std::make_unique<comm::StdioLink>();
  else if (session().engine.telnet)
    callerLink() = std::make_unique<comm::TelnetLink>(session().engine.rawSocket ? comm::TelnetLink::Telnet::Raw
                                                                           : comm::TelnetLink::Telnet::Spoken);
  else
    callerLink() = std::make_unique<comm::SerialLink>();
  callerLink()->keepOpen = true;
  callerLink()->utf8Caller = session().engine.utf8;
  callerLink()->utf8Keys = session().engine.utf8Keys;
  callerLink()->attach(connectPort != 0 ? connectPort : lineHandle());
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
    callerLink()->release();
  }
  callerLink().reset();
}

/*
 * Attaches a connected socket from the BBS: it checks the handle, sends the opening offers unless
 * raw, then starts a reader and a writer worker over one LinkState. The telnet filter and 255
 * doubling are set up only when not raw.
 */
#include "comm/TelnetLink.h"

#include <memory>
#include <string>

#include "comm/LinkState.h"
#include "comm/SocketCalls.h"
#include "comm/TelnetFilter.h"
#include "comm/TelnetOptions.h"

namespace comm {

namespace {
constexpr int kAnnounceWaitMs = 1000;
}  // namespace

TelnetLink::~TelnetLink() {
  // The workers read and write the socket, so they are stopped before it can be closed.
  stopPump();
  if (!keepOpen) closeSocket();
}

void TelnetLink::attach(std::int32_t socket) {
  socket_ = socket;
  const bool layerStarted = socketLayerStart();
  if (!layerStarted || !handleOpen(socket)) {
    // The system's own code for a handle nothing holds (EBADF on POSIX).
    attachFailed(linkErrorText("Error in initializing socket, #", layerStarted ? lineError() : socketLastError()));
    return;
  }
  if (!raw_) announce();
  initFailed = !startLinkPump();
}

void TelnetLink::announce() {
  // Sent before the workers start, so that nothing else is on the line yet.
  const std::string offers = telnet::openingOffers();
  lineWriteAll(lineEndFor(socket_), offers.data(), offers.size(), kAnnounceWaitMs);
  announced_ = true;
}

bool TelnetLink::startLinkPump() {
  auto state = std::make_shared<LinkState>();
  state->in = state->out = lineEndFor(socket_);
  if (!raw_) {
    auto filter = std::make_unique<TelnetFilter>();
    // The filter has to know the offers went out, so that it takes the caller's DO or DONT as
    // answers to them.
    if (announced_) filter->offersSent();
    state->decoder = std::move(filter);
    state->escape255 = true;
  }
  state->closedLiteral = "Error in communications(1), #";
  state->failedLiteral = "Error in communications(2), #";
  const bool started = startPump(std::move(state), Workers::ReaderAndWriter);
  takeWorkerError();
  return started;
}

void TelnetLink::closeSocket() {
  // A negative socket means none or already closed, so a second call does nothing.
  if (socket_ < 0) return;
  socketShutdown(socket_);
  socketClose(socket_);
  socket_ = -1;
}

}  // namespace comm

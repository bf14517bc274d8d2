#include "comm/TelnetLink.h"

#include <memory>

#include "comm/LinkPump.h"
#include "comm/LinkState.h"
#include "comm/SocketCalls.h"
#include "comm/TelnetFilter.h"

namespace {
constexpr int kAnnounceWaitMs = 1000;
}  // namespace

TelnetLink::~TelnetLink() {
  stopWorkers();
  if (!keepOpen) closeSocket();
}

void TelnetLink::AttachHandle(std::int32_t socket) {
  socket_ = socket;
  const bool layerStarted = socketLayerStart();
  if (!layerStarted || !handleOpen(socket)) {
    // The system's own code for a handle nothing holds (EBADF on POSIX).
    errorText = linkErrorText("Error in initializing socket, #", layerStarted ? lineError() : socketLastError());
    initFailed = true;
    return;
  }
  if (!raw_) announce();
  initFailed = !startLinkWorkers();
}

void TelnetLink::announce() {
  // Sent before the workers start, so that nothing else is on the line yet.
  const LineEnd line = lineEndFor(socket_);
  // Will echo, will binary; then will suppress-go-ahead, since a plain
  // telnet client stays in its local line mode (echoing each key itself and
  // sending nothing before Enter) until the server offers it. One write, so
  // the three arrive together.
  const char announcements[] = {'\xFF', '\xFB', '\x01', '\xFF', '\xFB', '\x00', '\xFF', '\xFB', '\x03'};
  lineWriteAll(line, announcements, sizeof announcements, kAnnounceWaitMs);
  announced_ = true;
}

bool TelnetLink::startLinkWorkers() {
  auto state = std::make_shared<LinkState>();
  state->in = state->out = lineEndFor(socket_);
  if (!raw_) {
    auto filter = std::make_unique<TelnetFilter>();
    if (announced_) {
      filter->announced(telnet::ECHO);
      filter->announced(telnet::BINARY);
      filter->announced(telnet::SGA);
    }
    state->decoder = std::move(filter);
    state->escape255 = true;
  }
  state->closedLiteral = "Error in communications(1), #";
  state->failedLiteral = "Error in communications(2), #";
  const bool started = startWorkers(std::move(state), entryB_, entryA_);
  takeWorkerError();
  return started;
}

bool TelnetLink::OpenPort(std::uint8_t) {
  initFailed = !startLinkWorkers();
  return !initFailed;
}

void TelnetLink::ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) {
  lineStatus = 0;
  modemStatus = IsConnected() ? 136 : 8;
}

void TelnetLink::QueueStatus(std::int32_t& inRoom, std::int32_t& outRoom, std::int32_t& inUsed,
                             std::int32_t& outUsed) {
  if (state_) {
    state_->inputWake.signal();
    state_->outputWake.signal();
  }
  CommLink::QueueStatus(inRoom, outRoom, inUsed, outUsed);
}

void TelnetLink::SetDtrLine(bool on) {
  if (!on) Shut();
}

void TelnetLink::Shut() {
  if (keepOpen || socket_ == -1) return;
  stopWorkers();
  closeSocket();
}

void TelnetLink::closeSocket() {
  if (socket_ < 0) return;
  socketShutdown(socket_);
  socketClose(socket_);
  socket_ = -1;
}

void TelnetLink::Suspend(bool close) {
  if (close)
    Shut();
  else
    stopWorkers();
}

void TelnetLink::Resume(bool reopen) {
  if (reopen)
    OpenPort(0);
  else
    startLinkWorkers();
}

void TelnetLink::ReaderBody(LinkState& state) { runLinkPump(state, true, false); }

void TelnetLink::WriterBody(LinkState& state) { runLinkPump(state, false, true); }

#include "comm/ConnectBackLink.h"

#include <memory>
#include <string>

#include "comm/LinkPump.h"
#include "comm/LinkState.h"
#include "comm/SocketCalls.h"

ConnectBackLink::~ConnectBackLink() {
  stopWorkers();
  closeSocket();
}

void ConnectBackLink::AttachHandle(std::int32_t port) {
  socket_ = socketLayerStart() ? socketConnectLoopback(port) : -1;
  if (socket_ < 0) {
    const std::string literal = "Unable to connect to the BBS at 127.0.0.1:" + std::to_string(port) + ", #";
    errorText = linkErrorText(literal.c_str(), socketLastError());
    initFailed = true;
    return;
  }
  initFailed = !startLinkWorkers();
}

bool ConnectBackLink::startLinkWorkers() {
  auto state = std::make_shared<LinkState>();
  state->in = state->out = lineEndFor(socket_);
  state->closedLiteral = "Error in communications(1), #";
  state->failedLiteral = "Error in communications(2), #";
  const bool started = startWorkers(std::move(state), entryA_, nullptr);
  takeWorkerError();
  return started;
}

bool ConnectBackLink::OpenPort(std::uint8_t) {
  initFailed = socket_ < 0 || !startLinkWorkers();
  return !initFailed;
}

void ConnectBackLink::ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) {
  lineStatus = 0;
  modemStatus = IsConnected() ? 136 : 8;
}

void ConnectBackLink::SetDtrLine(bool on) {
  if (!on) Shut();
}

void ConnectBackLink::Shut() {
  if (keepOpen) return;
  stopWorkers();
  closeSocket();
}

void ConnectBackLink::closeSocket() {
  if (socket_ < 0) return;
  socketShutdown(socket_);
  socketClose(socket_);
  socket_ = -1;
}

void ConnectBackLink::Suspend(bool close) {
  if (close)
    Shut();
  else
    stopWorkers();
}

void ConnectBackLink::Resume(bool reopen) {
  if (reopen)
    OpenPort(0);
  else
    startLinkWorkers();
}

void ConnectBackLink::SetThreadEntries(ThreadEntry a, ThreadEntry) {
  entryA_ = a;
  entryB_ = nullptr;
}

void ConnectBackLink::WorkerBody(LinkState& state) { runLinkPump(state, true, true); }

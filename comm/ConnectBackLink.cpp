/*
 * Connects to the BBS's loopback port and runs one worker both ways over that socket, which the
 * link owns and closes itself.
 */
#include "comm/ConnectBackLink.h"

#include <memory>
#include <string>

#include "comm/LinkState.h"
#include "comm/SocketCalls.h"

namespace comm {

ConnectBackLink::~ConnectBackLink() {
  // Ordered before closeSocket so the socket stays valid while the worker is being stopped.
  stopPump();
  closeSocket();
}

void ConnectBackLink::attach(std::int32_t port) {
  // A socket layer that will not start counts as a refused connection: both leave -1.
  socket_ = socketLayerStart() ? socketConnectLoopback(port) : -1;
  if (socket_ < 0) {
    const std::string literal = "Unable to connect to the BBS at 127.0.0.1:" + std::to_string(port) + ", #";
    attachFailed(linkErrorText(literal.c_str(), socketLastError()));
    return;
  }
  auto state = std::make_shared<LinkState>();
  state->in = state->out = lineEndFor(socket_);
  state->closedLiteral = "Error in communications(1), #";
  state->failedLiteral = "Error in communications(2), #";
  initFailed = !startPump(std::move(state), Workers::OneBothWays);
  takeWorkerError();
}

void ConnectBackLink::closeSocket() {
  if (socket_ < 0) return;
  socketShutdown(socket_);
  socketClose(socket_);
  socket_ = -1;
}

}  // namespace comm

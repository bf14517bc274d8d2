#include "comm/StdioLink.h"

#include <memory>

#include "comm/LinkPump.h"
#include "comm/LinkState.h"

StdioLink::~StdioLink() {
  stopWorkers();
  savedMode_.restore();
}

void StdioLink::AttachHandle(std::int32_t) { OpenPort(0); }

bool StdioLink::OpenPort(std::uint8_t) {
  if (ttyIs(inFd_) && !savedMode_.saved() && savedMode_.save(inFd_)) ttySetRaw(inFd_);
  initFailed = !startLinkWorkers();
  return !initFailed;
}

bool StdioLink::startLinkWorkers() {
  auto state = std::make_shared<LinkState>();
  state->in = lineEndFor(inFd_);
  state->out = lineEndFor(outFd_);
  return startWorkers(std::move(state), entryA_, nullptr);
}

void StdioLink::ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) {
  lineStatus = 0;
  modemStatus = IsConnected() ? 136 : 8;
}

void StdioLink::SetDtrLine(bool on) {
  if (!on) Shut();
}

void StdioLink::Shut() {
  if (keepOpen) return;
  stopWorkers();
  savedMode_.restore();
}

void StdioLink::Suspend(bool close) {
  if (close)
    Shut();
  else
    stopWorkers();
}

void StdioLink::Resume(bool reopen) {
  if (reopen)
    OpenPort(0);
  else
    startLinkWorkers();
}

void StdioLink::SetThreadEntries(ThreadEntry a, ThreadEntry) {
  entryA_ = a;
  entryB_ = nullptr;
}

void StdioLink::WorkerBody(LinkState& state) { runLinkPump(state, true, true); }

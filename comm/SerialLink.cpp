#include "comm/SerialLink.h"

#include <cerrno>
#include <memory>

#include "comm/LinkPump.h"
#include "comm/LinkState.h"

SerialLink::~SerialLink() {
  stopWorkers();
  releaseLine(!keepOpen);
}

void SerialLink::setParamsError() {
  errorText = linkErrorText("Error setting up communications parameters: #", errno);
}

void SerialLink::AttachHandle(std::int32_t handle) {
  handle_ = handle;
  savedHandle_ = handle;
  // The BBS gets its line back as it handed it over.
  if (!savedMode_.saved()) savedMode_.save(handle);
  // Raw before the worker reads, so that no byte waits for a line end.
  if (ttyIs(handle)) SetLineParams(-1, 'N', 8, 1);
  initFailed = !startLinkWorkers();
}

bool SerialLink::OpenWithLine(std::uint8_t port, std::int32_t bps, std::uint8_t dataBits, char parity,
                              std::uint8_t stopBits) {
  const bool opened = OpenPort(port);
  SetLineParams(bps, parity, dataBits, stopBits);
  return opened;
}

bool SerialLink::OpenPort(std::uint8_t port) {
  portNumber_ = port;
  handle_ = ttyOpenPort(port);
  const bool opened = handle_ >= 0;
  if (!opened) errorText = "Unable to open communications port";
  if (opened && !savedMode_.saved()) savedMode_.save(handle_);
  initFailed = !startLinkWorkers();
  return opened;
}

bool SerialLink::startLinkWorkers() {
  auto state = std::make_shared<LinkState>();
  state->in = state->out = lineEndFor(handle_);
  int lines = 0;
  if (ttyIs(handle_) && ttyModemLines(handle_, lines) && (lines & 128)) state->carrierPresent = ttyCarrierPresent;
  return startWorkers(std::move(state), entryA_, nullptr);
}

void SerialLink::ReadModemStatus(std::uint8_t&, std::uint8_t& modemStatus) {
  int lines = 0;
  modemStatus &= 0x0F;
  if (handle_ >= 0 && ttyModemLines(handle_, lines)) modemStatus |= static_cast<std::uint8_t>(lines);
}

void SerialLink::SetLineParams(std::int32_t bps, char parity, std::uint8_t dataBits, std::uint8_t) {
  if (bps == 11520) bps = 115200;  // the rate does not fit the old 16-bit field
  if (parity != 'E' && parity != 'M' && parity != 'N' && parity != 'O') parity = 'N';
  if (!ttySetLine(handle_, bps, parity, dataBits)) setParamsError();
}

std::int32_t SerialLink::LineSpeed() { return ttySpeed(handle_); }

void SerialLink::SetDtrLine(bool on) { ttySetDtr(handle_, on); }

void SerialLink::Shut() {
  if (keepOpen || handle_ == -1) return;
  stopWorkers();
  releaseLine(true);
}

void SerialLink::releaseLine(bool close) {
  savedMode_.restore();
  if (close && handle_ >= 0) ttyClose(handle_);
  if (close) handle_ = -1;
}

void SerialLink::DiscardOutput() {
  CommLink::DiscardOutput();
  if (ttyIs(handle_)) ttyFlushOutput(handle_);
}

void SerialLink::DiscardInput() {
  CommLink::DiscardInput();
  if (ttyIs(handle_)) ttyFlushInput(handle_);
}

void SerialLink::Suspend(bool close) {
  if (close)
    Shut();
  else
    stopWorkers();
}

void SerialLink::Resume(bool reopen) {
  if (!reopen) {
    initFailed = !startLinkWorkers();
  } else if (portNumber_ != -1) {
    OpenPort(static_cast<std::uint8_t>(portNumber_));
  } else {
    AttachHandle(savedHandle_);
  }
}

void SerialLink::SetFlowControl(bool softwareTransmit, bool softwareReceive, bool hardware) {
  if (!ttyAddFlowControl(handle_, softwareTransmit, softwareReceive, hardware)) setParamsError();
}

void SerialLink::SetThreadEntries(ThreadEntry a, ThreadEntry) {
  entryA_ = a;
  entryB_ = nullptr;
}

void SerialLink::WorkerBody(LinkState& state) { runLinkPump(state, true, true); }

#include "comm/LinkState.h"

#include <algorithm>
#include <cstring>

namespace comm {

bool LinkState::create() {
  inputArrived.create(false);
  return inputWake.create() && outputWake.create() && stopWake.create() && inputReady.create() &&
         roomFreed.create() && input.create(kQueueSize) && output.create(kQueueSize);
}

void LinkState::requestStop() {
  stop = true;
  stopWake.signal();
  outputWake.signal();
  inputWake.signal();
  roomFreed.signal();
  inputArrived.signal();
}

void LinkState::markGone(const char* literal, int error) {
  if (literal) reportError(linkErrorText(literal, error));
  {
    // Under the input lock, so that a reader of the queue that finds it
    // empty cannot lower inputReady after this raised it. Raised first, so
    // whoever sees the line gone finds the wake already readable.
    std::lock_guard<LockSection> hold(inputLock);
    inputReady.signal();
    connected = false;
  }
  roomFreed.signal();
  inputArrived.signal();
}

void LinkState::queueControl(const std::uint8_t* bytes, int count) {
  if (count <= 0) return;
  {
    std::lock_guard<LockSection> hold(outputLock);
    // A caller that floods requests without reading loses replies, not memory.
    const int fits = std::min(count, kControlSize - controlLen);
    if (fits < count) count = fits - fits % 3;
    std::memcpy(control.data() + controlLen, bytes, static_cast<std::size_t>(std::max(count, 0)));
    controlLen += std::max(count, 0);
  }
  outputWake.signal();
}

void LinkState::reportError(std::string text) {
  std::lock_guard<std::mutex> hold(errorMutex_);
  error_ = std::move(text);
  errorFresh_ = true;
}

bool LinkState::takeError(std::string& text) {
  if (!errorFresh_.load()) return false;
  std::lock_guard<std::mutex> hold(errorMutex_);
  text = error_;
  errorFresh_ = false;
  return true;
}

std::string linkErrorText(const char* literal, int error) {
  std::string text = std::string(literal) + std::to_string(error) + " / " + systemErrorText(error);
  if (text.size() > 255) text.resize(255);
  return text;
}

}  // namespace comm

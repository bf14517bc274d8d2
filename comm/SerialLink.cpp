#include "comm/SerialLink.h"

#include <cerrno>
#include <memory>

#include "comm/LinkState.h"

namespace comm {

SerialLink::~SerialLink() {
  stopPump();
  // The BBS gets its line back as it handed it over.
  savedMode_.restore();
  if (!keepOpen && handle_ >= 0) ttyClose(handle_);
}

void SerialLink::attach(std::int32_t handle) {
  handle_ = handle;
  if (!savedMode_.saved()) savedMode_.save(handle);
  // Raw before the worker reads, so that no byte waits for a line end.
  if (ttyIs(handle) && !ttySetLine(handle, -1, 'N', 8))
    errorText = linkErrorText("Error setting up communications parameters: #", errno);
  auto state = std::make_shared<LinkState>();
  state->in = state->out = lineEndFor(handle_);
  int lines = 0;
  if (ttyIs(handle_) && ttyModemLines(handle_, lines) && (lines & 128)) state->carrierPresent = ttyCarrierPresent;
  initFailed = !startPump(std::move(state), Workers::OneBothWays);
}

}  // namespace comm

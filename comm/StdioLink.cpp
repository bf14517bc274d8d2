/*
 * Runs one worker between standard input and output, keeping an input tty raw meanwhile.
 */
#include "comm/StdioLink.h"

#include <memory>

#include "comm/LinkState.h"

namespace comm {

StdioLink::~StdioLink() {
  stopPump();
  savedMode_.restore();
}

void StdioLink::attach(std::int32_t) {
  // Saved once, so a second attach keeps the first modes.
  if (ttyIs(inFd_) && !savedMode_.saved() && savedMode_.save(inFd_)) ttySetRaw(inFd_);
  auto state = std::make_shared<LinkState>();
  state->in = lineEndFor(inFd_);
  state->out = lineEndFor(outFd_);
  initFailed = !startPump(std::move(state), Workers::OneBothWays);
}

}  // namespace comm

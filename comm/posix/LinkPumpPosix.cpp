#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "base/posix/Descriptor.h"
#include "comm/LinkPump.h"
#include "comm/LinkState.h"
#include "comm/OutBlock.h"
#include "comm/PumpSteps.h"

namespace comm {

namespace {

// Every change of the line or the queues wakes the pump; this is only the
// net under a wake lost to a race, long enough that an idle door sleeps.
constexpr int kIdleWaitMs = 120000;
constexpr int kCarrierCheckMs = 250;
constexpr int kReadChunk = 1024;
// A write of at most this much to a pipe that poll called writable does not
// wait; a tty mostly does not either.
constexpr int kPlainWriteChunk = 4096;

void readFromLine(LinkState& st, ReplyBuffer& replies) {
  const int room = st.input.room();
  if (room <= 0) return;
  const long got = lineRead(st.in, st.input.scratch(), static_cast<std::size_t>(std::min(room, kReadChunk)));
  if (got == 0) {
    st.markGone(st.closedLiteral, 0);
    return;
  }
  if (got < 0) {
    const int error = lineError();
    if (!lineErrorIsTransient(error)) st.markGone(st.failedLiteral, error);
    return;
  }
  takeReceived(st, static_cast<int>(got), replies);
}

void writeToLine(LinkState& st, OutBlock& block) {
  int count = block.pendingLen();
  if (!st.out.socket) count = std::min(count, kPlainWriteChunk);
  const long put = lineWrite(st.out, block.pending(), static_cast<std::size_t>(count));
  if (put < 0) {
    const int error = lineError();
    if (!lineErrorIsTransient(error)) st.markGone(st.failedLiteral, error);
    return;
  }
  recordSent(st, block, static_cast<int>(put));
}

int addPoll(pollfd* fds, int& n, Waitable w, short events) {
  fds[n] = pollfd{descriptorOf(w), events, 0};
  return n++;
}

}  // namespace

void runLinkPump(LinkState& st, bool reads, bool writes) {
  OutBlock block;
  if (writes) block.reserve(LinkState::kControlSize + 2 * LinkState::kQueueSize);
  ReplyBuffer replies;

  while (!st.stop.load()) {
    pollfd fds[4];
    int n = 0;
    addPoll(fds, n, st.stopWake.waitable(), POLLIN);
    int inAt = -1, inWakeAt = -1, outAt = -1;
    const bool live = st.connected.load();

    if (reads && live) {
      // A full queue is not read from; the engine's thread signals the
      // input wake once it has taken bytes.
      if (st.input.room() > 0) {
        inAt = addPoll(fds, n, st.in.handle, POLLIN);
      } else {
        inWakeAt = addPoll(fds, n, st.inputWake.waitable(), POLLIN);
      }
    }
    if (writes) {
      if (!live) {
        st.outputWake.reset();
        dropOutput(st, block);
      } else if (block.empty()) {
        // Reset before looking, so bytes queued after the look signal again.
        st.outputWake.reset();
        fillBlock(st, block);
      }
      if (live && !block.empty())
        outAt = addPoll(fds, n, st.out.handle, POLLOUT);
      else
        addPoll(fds, n, st.outputWake.waitable(), POLLIN);
    }

    const bool watchCarrier = reads && live && st.carrierPresent;
    const int rc = poll(fds, static_cast<nfds_t>(n), watchCarrier ? kCarrierCheckMs : kIdleWaitMs);
    if (st.stop.load()) break;
    if (rc < 0) {
      if (errno != EINTR) st.markGone(st.failedLiteral, errno);
      continue;
    }
    if (inWakeAt >= 0 && fds[inWakeAt].revents) st.inputWake.reset();
    if (inAt >= 0 && fds[inAt].revents) readFromLine(st, replies);
    if (outAt >= 0 && fds[outAt].revents && st.connected.load()) writeToLine(st, block);
    if (watchCarrier && st.connected.load() && !st.carrierPresent(descriptorOf(st.in.handle))) st.markGone(nullptr, 0);
  }
}

}  // namespace comm

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "base/posix/Descriptor.h"
#include "comm/LinkPump.h"
#include "comm/LinkState.h"
#include "comm/OutBlock.h"

namespace {

constexpr int kIdleWaitMs = 20000;
constexpr int kCarrierCheckMs = 250;
constexpr int kReadChunk = 1024;
// A write of at most this much to a pipe that poll called writable does not
// wait; a tty mostly does not either.
constexpr int kPlainWriteChunk = 4096;

void readFromLine(LinkState& st, ReplyBuffer& replies) {
  const int room = st.input.Room();
  if (room <= 0) return;
  char* scratch = st.input.Scratch();
  const long got = lineRead(st.in, scratch, static_cast<std::size_t>(std::min(room, kReadChunk)));
  if (got == 0) {
    st.MarkGone(st.closedLiteral, 0);
    return;
  }
  if (got < 0) {
    const int error = lineError();
    if (!lineErrorIsTransient(error)) st.MarkGone(st.failedLiteral, error);
    return;
  }
  int count = static_cast<int>(got);
  if (st.decoder) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(scratch);
    replies.len = 0;
    count = st.decoder->Decode(bytes, count, bytes, replies);
    st.QueueControl(replies.bytes.data(), replies.len);
  }
  if (count > 0) {
    {
      std::lock_guard<LockSection> hold(st.inputLock);
      st.input.Put(scratch, count);
      st.inputReady.Signal();
    }
    st.inputArrived.Signal();
  }
}

// Takes the waiting replies and every queued byte into the block.
void fillBlock(LinkState& st, OutBlock& block) {
  block.Clear();
  std::lock_guard<LockSection> hold(st.outputLock);
  block.generation = st.outputGeneration;
  if (st.controlLen > 0) {
    block.AddControl(st.control.data(), st.controlLen);
    st.controlLen = 0;
  }
  const std::int32_t used = st.output.Get(st.output.Scratch(), st.output.Used(), false);
  block.AddQueued(st.output.Scratch(), used, st.escape255);
}

void writeToLine(LinkState& st, OutBlock& block) {
  int count = block.PendingLen();
  if (!st.out.socket) count = std::min(count, kPlainWriteChunk);
  const long put = lineWrite(st.out, block.Pending(), static_cast<std::size_t>(count));
  if (put < 0) {
    const int error = lineError();
    if (!lineErrorIsTransient(error)) st.MarkGone(st.failedLiteral, error);
    return;
  }
  const int whole = block.Advance(static_cast<int>(put));
  {
    std::lock_guard<LockSection> hold(st.outputLock);
    if (block.generation != st.outputGeneration)
      block.CutAfterUnitInFlight();
    else if (whole > 0)
      st.output.Drop(whole);
  }
  if (whole > 0) st.roomFreed.Signal();
}

// Nothing can go out any more: what is queued is dropped so that no one
// waits for room.
void dropOutput(LinkState& st, OutBlock& block) {
  block.Clear();
  {
    std::lock_guard<LockSection> hold(st.outputLock);
    st.output.Clear();
    st.controlLen = 0;
    ++st.outputGeneration;
  }
  st.roomFreed.Signal();
}

int addPoll(pollfd* fds, int& n, Waitable w, short events) {
  fds[n] = pollfd{descriptorOf(w), events, 0};
  return n++;
}

}  // namespace

void runLinkPump(LinkState& st, bool reads, bool writes) {
  OutBlock block;
  if (writes) block.Reserve(LinkState::kControlSize + 2 * LinkState::kQueueSize);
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
      if (st.input.Room() > 0) {
        inAt = addPoll(fds, n, st.in.handle, POLLIN);
      } else {
        inWakeAt = addPoll(fds, n, st.inputWake.waitable(), POLLIN);
      }
    }
    if (writes) {
      if (!live) {
        st.outputWake.Reset();
        dropOutput(st, block);
      } else if (block.Empty()) {
        // Reset before looking, so bytes queued after the look signal again.
        st.outputWake.Reset();
        fillBlock(st, block);
      }
      if (live && !block.Empty())
        outAt = addPoll(fds, n, st.out.handle, POLLOUT);
      else
        addPoll(fds, n, st.outputWake.waitable(), POLLIN);
    }

    const bool watchCarrier = reads && live && st.carrierPresent;
    const int rc = poll(fds, static_cast<nfds_t>(n), watchCarrier ? kCarrierCheckMs : kIdleWaitMs);
    if (st.stop.load()) break;
    if (rc < 0) {
      if (errno != EINTR) st.MarkGone(st.failedLiteral, errno);
      continue;
    }
    if (inWakeAt >= 0 && fds[inWakeAt].revents) st.inputWake.Reset();
    if (inAt >= 0 && fds[inAt].revents) readFromLine(st, replies);
    if (outAt >= 0 && fds[outAt].revents && st.connected.load()) writeToLine(st, block);
    if (watchCarrier && st.connected.load() && !st.carrierPresent(descriptorOf(st.in.handle))) st.MarkGone(nullptr, 0);
  }
}

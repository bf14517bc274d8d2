/*
 * Moves bytes between the line and the shared queues under the link's locks: received bytes are
 * decoded in place and queued for the engine, and output goes through a block whose generation,
 * matched against outputGeneration, tells recordSent whether the queue was discarded while the
 * block was in flight.
 */
#include "comm/PumpSteps.h"

#include <cstdint>
#include <mutex>

#include "comm/LinkState.h"

namespace comm {

void takeReceived(LinkState& st, int count, ReplyBuffer& replies) {
  char* scratch = st.input.scratch();
  if (st.decoder) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(scratch);
    replies.len = 0;
    count = st.decoder->decode(bytes, count, bytes, replies);
    st.queueControl(replies.bytes.data(), replies.len);
  }
  if (count > 0) {
    {
      std::lock_guard<LockSection> hold(st.inputLock);
      st.input.put(scratch, count);
      st.inputReady.signal();
    }
    st.inputArrived.signal();
  }
}

void fillBlock(LinkState& st, OutBlock& block) {
  block.clear();
  std::lock_guard<LockSection> hold(st.outputLock);
  block.generation = st.outputGeneration;
  if (st.controlLen > 0) {
    block.addControl(st.control.data(), st.controlLen);
    st.controlLen = 0;
  }
  // Bytes are copied out but left queued; recordSent drops them once they have gone out whole.
  const std::int32_t used = st.output.get(st.output.scratch(), st.output.used(), false);
  block.addQueued(st.output.scratch(), used, st.escape255, st.utf8);
}

void recordSent(LinkState& st, OutBlock& block, int put) {
  const int whole = block.advance(put);
  {
    std::lock_guard<LockSection> hold(st.outputLock);
    // Another generation means dropOutput ran meanwhile; the queue's bytes are already gone, so
    // nothing is dropped.
    if (block.generation != st.outputGeneration)
      block.cutAfterUnitInFlight();
    else if (whole > 0)
      st.output.drop(whole);
  }
  if (whole > 0) st.roomFreed.signal();
}

void dropOutput(LinkState& st, OutBlock& block) {
  block.clear();
  {
    std::lock_guard<LockSection> hold(st.outputLock);
    st.output.clear();
    st.controlLen = 0;
    ++st.outputGeneration;
  }
  st.roomFreed.signal();
}

}  // namespace comm

#pragma once
// The steps of a link's worker loop that are the same on every platform:
// what happens to bytes read from the line, and to the output block before
// and after a write. The loops around them wait the platform's way.
#include "comm/InputDecoder.h"
#include "comm/OutBlock.h"

namespace comm {

struct LinkState;

// count bytes just read into the input queue's scratch area: decoded (the
// decoder's replies queued for the caller) and queued for the engine.
void takeReceived(LinkState& st, int count, ReplyBuffer& replies);
// Takes the waiting replies and every queued byte into the block.
void fillBlock(LinkState& st, OutBlock& block);
// put bytes of the block went onto the line.
void recordSent(LinkState& st, OutBlock& block, int put);
// Nothing can go out any more: what is queued is dropped so that no one
// waits for room.
void dropOutput(LinkState& st, OutBlock& block);

}  // namespace comm

#pragma once
// The loop a link's worker runs: read the line into the input queue, write
// the output queue to the line, or both. It sleeps in poll on the line and
// its wake descriptors (never longer than 20 s at a time), so it uses no
// processor while nothing happens and sees a stop at once. After the line is
// gone it only waits for the stop.

namespace comm {
struct LinkState;

void runLinkPump(LinkState& state, bool reads, bool writes);

}  // namespace comm

#pragma once

namespace engine {

// A file-size limit (a quota, "ulimit -f") must fail a write with an error
// the door reports, rather than kill the door halfway through a file with
// its busy flag left behind. Called once, first thing at start.
void letFileSizeLimitFailWrites();

}  // namespace engine

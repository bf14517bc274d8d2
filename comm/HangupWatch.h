#pragma once
// How the engine learns that the BBS or the terminal hung up on the door
// (SIGHUP or SIGTERM on POSIX, a console close on Windows): something that
// turns ready, for the engine's waits, and a flag to ask.
#include "base/Waitable.h"

namespace comm {

bool installHangupWatch();  // once per process; later calls do nothing
Waitable hangupWaitable();  // invalid before installHangupWatch
bool hangupSignalled();

}  // namespace comm

#pragma once
// How the engine learns that the door was sent SIGHUP (the terminal or the
// BBS hung up): a descriptor that turns readable, for the engine's waits,
// and a flag to ask.
bool installHangupWatch();  // once per process; later calls do nothing
int hangupWatchFd();        // -1 before installHangupWatch
bool hangupSignalled();

#pragma once
// The console's close, logoff and shutdown events are how the door learns
// that its window or session is going away.
#include <windows.h>

namespace comm {

// What the handler does with one console event: true (and the watch's event
// set) for the three that end the session.
bool noteConsoleControl(DWORD controlType);
// Back to no hang-up, for a test process that plays a close and goes on:
// every wait of the link looks at the mark.
void forgetConsoleControl();

}  // namespace comm

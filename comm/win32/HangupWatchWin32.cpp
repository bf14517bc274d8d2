#include "comm/win32/HangupWatchWin32.h"

#include <atomic>
#include <mutex>

#include "base/win32/Handle.h"
#include "comm/HangupWatch.h"

namespace comm {

namespace {

// Static: process-wide; the console's control handler has no other way to
// reach them.
HANDLE hangupEvent = nullptr;
std::atomic<bool> hungUp{false};

// The system ends the process soon after the handler returns from a close,
// logoff or shutdown, so the handler holds on for a while: the engine's
// thread sees the event and ends the session itself meanwhile.
constexpr DWORD kGraceMs = 4500;

BOOL WINAPI onConsoleControl(DWORD controlType) {
  if (!noteConsoleControl(controlType)) return FALSE;
  Sleep(kGraceMs);
  return TRUE;
}

}  // namespace

bool noteConsoleControl(DWORD controlType) {
  switch (controlType) {
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      hungUp = true;
      if (hangupEvent) SetEvent(hangupEvent);
      return true;
    default:
      return false;  // Ctrl-C and Ctrl-Break keep their usual meaning
  }
}

void forgetConsoleControl() {
  hungUp = false;
  if (hangupEvent) ResetEvent(hangupEvent);
}

bool installHangupWatch() {
  // Static: the control handler is the process's, not a link's: set once.
  static std::once_flag once;
  static bool installed = false;
  std::call_once(once, [] {
    hangupEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    installed = hangupEvent != nullptr && SetConsoleCtrlHandler(onConsoleControl, TRUE);
  });
  return installed;
}

Waitable hangupWaitable() { return waitableOf(hangupEvent); }

bool hangupSignalled() { return hungUp.load(); }

}  // namespace comm

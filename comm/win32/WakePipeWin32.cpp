// WakePipe as a manual-reset event: the wait sleeps on the event itself.
#include "base/win32/Handle.h"
#include "comm/WakePipe.h"

namespace comm {

// Closes the event only when create made one; a pipe that was never created owns no handle.
WakePipe::~WakePipe() {
  if (readEnd_.valid()) CloseHandle(handleOf(readEnd_));
}

// Repeat calls keep the first event; it is manual-reset and starts unset, so once set it stays set
// for every waiter until reset clears it.
bool WakePipe::create() {
  if (readEnd_.valid()) return true;
  readEnd_ = waitableOf(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  return readEnd_.valid();
}

// The flag is read once without the lock to skip the usual already-set case, then again under it
// so two signallers set the event only once.
void WakePipe::signal() {
  if (signalled_.load()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (signalled_.load() || !readEnd_.valid()) return;
  SetEvent(handleOf(readEnd_));
  signalled_ = true;
}

void WakePipe::reset() {
  if (!signalled_.load()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (!signalled_.load()) return;
  ResetEvent(handleOf(readEnd_));
  signalled_ = false;
}

// A negative ms becomes 0, a poll rather than an endless wait; the flag is read again afterwards,
// so a signal landing as the wait times out still counts.
bool WakePipe::waitFor(int ms) {
  if (signalled_.load()) return true;
  if (!readEnd_.valid()) return false;
  return WaitForSingleObject(handleOf(readEnd_), static_cast<DWORD>(ms < 0 ? 0 : ms)) == WAIT_OBJECT_0 ||
         signalled_.load();
}

}  // namespace comm

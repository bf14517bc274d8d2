// Windows has no signals to keep from the workers; a worker blocked in a
// synchronous read or write (an anonymous pipe, a console) is broken out of
// it by cancelling that call.
#include <pthread.h>
#include <windows.h>

#include "comm/WorkerSignals.h"

namespace comm {

void keepSignalsFromThisThread() {}

void installWorkerInterrupt() {}

void interruptWorker(std::thread& thread) {
  if (!thread.joinable()) return;
  // With winpthreads the native handle is a pthread_t.
  if (HANDLE h = static_cast<HANDLE>(pthread_gethandle(thread.native_handle()))) CancelSynchronousIo(h);
}

}  // namespace comm

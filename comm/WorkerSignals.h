#pragma once
// Signals and the link's workers. Signals meant for the process are taken by
// the engine's thread, never by a worker; a worker writing to a line whose
// reader is gone gets an error instead of the broken-pipe signal ending the
// door. One signal of our own can break a worker out of a write that waits
// inside the system (a tty or a pipe that takes no more), so that stopping
// it never has to wait for the far end.
#include <thread>

namespace comm {

// Called by each worker as it starts.
void keepSignalsFromThisThread();
// Once per process, before the first worker starts; later calls do nothing.
void installWorkerInterrupt();
// Makes a system call the thread waits in return early; harmless otherwise.
void interruptWorker(std::thread& thread);

}  // namespace comm

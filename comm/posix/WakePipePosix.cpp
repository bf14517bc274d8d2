// WakePipe on a non-blocking pipe pair.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "base/posix/Descriptor.h"
#include "comm/WakePipe.h"

namespace comm {

WakePipe::~WakePipe() {
  if (readEnd_.valid()) close(descriptorOf(readEnd_));
  if (writeEnd_.valid()) close(descriptorOf(writeEnd_));
}

// Returns true at once when the ends already exist. The ends are non-blocking, so neither signal's
// write nor reset's drain can block.
bool WakePipe::create() {
  if (readEnd_.valid()) return true;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  readEnd_ = waitableOf(ends[0]);
  writeEnd_ = waitableOf(ends[1]);
  return true;
}

void WakePipe::signal() {
  if (signalled_.load()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  // The unlocked check is only a fast path. The recheck under the mutex keeps two signallers from
  // writing two tokens, so there is at most one byte per signalled period.
  if (signalled_.load() || !writeEnd_.valid()) return;
  const char token = 1;
  while (write(descriptorOf(writeEnd_), &token, 1) < 0 && errno == EINTR) {
  }
  signalled_ = true;
}

void WakePipe::reset() {
  if (!signalled_.load()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (!signalled_.load()) return;
  char sink[16];
  // Reads until the non-blocking end reports EAGAIN or end of file, retrying on EINTR, so any
  // number of tokens is drained.
  for (;;) {
    ssize_t got = read(descriptorOf(readEnd_), sink, sizeof sink);
    if (got > 0 || (got < 0 && errno == EINTR)) continue;
    break;
  }
  signalled_ = false;
}

bool WakePipe::waitFor(int ms) {
  if (signalled_.load()) return true;
  pollfd p{descriptorOf(readEnd_), POLLIN, 0};
  int rc;
  do {
    // A negative ms polls without waiting instead of waiting forever. The result is true when the
    // flag is set or the read end has a byte.
    rc = poll(&p, 1, ms < 0 ? 0 : ms);
  } while (rc < 0 && errno == EINTR);
  return rc > 0 || signalled_.load();
}

}  // namespace comm

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/posix/Descriptor.h"
#include "comm/LineIo.h"
#include "comm/SocketCalls.h"

LineEnd lineEndFor(int fd) { return LineEnd{waitableOf(fd), fd >= 0 && isSocket(fd)}; }

bool handleOpen(int fd) {
  if (fd >= 0) return fcntl(fd, F_GETFD) != -1;
  errno = EBADF;
  return false;
}

int standardInputHandle() { return 0; }
int standardOutputHandle() { return 1; }

long lineRead(const LineEnd& end, char* buffer, std::size_t count) {
  // An interrupted call returns (EINTR counts as transient), so that a
  // worker asked to stop gets to look at the stop.
  if (end.socket) return socketReceive(descriptorOf(end.handle), buffer, count);
  return read(descriptorOf(end.handle), buffer, count);
}

long lineWrite(const LineEnd& end, const char* data, std::size_t count) {
  if (end.socket) return socketSend(descriptorOf(end.handle), data, count);
  return write(descriptorOf(end.handle), data, count);
}

int lineError() { return errno; }

bool lineErrorIsTransient(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

bool lineWriteAll(const LineEnd& end, const char* data, std::size_t count, int ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (count > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) return false;
    pollfd p{descriptorOf(end.handle), POLLOUT, 0};
    int rc = poll(&p, 1, static_cast<int>(left));
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0) return false;
    long put = lineWrite(end, data, count);
    if (put < 0) {
      if (lineErrorIsTransient(errno)) continue;
      return false;
    }
    data += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

namespace {
// strerror_r comes in two forms: the GNU one returns the text, the XSI one
// fills the buffer and returns a status.
[[maybe_unused]] const char* errorTextOf(const char* text, const char*) { return text; }
[[maybe_unused]] const char* errorTextOf(int, const char* buffer) { return buffer; }
}  // namespace

std::string systemErrorText(int error) {
  char buffer[256] = "";
  return errorTextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

/*
 * Line I/O on POSIX descriptors. A LineEnd records whether the descriptor is a socket, so that
 * reads and writes go through the socket calls or through plain read and write. The checks on a
 * caller's handle return an empty string when it can serve as a line, and a short reason
 * otherwise. lineWriteAll pushes a whole buffer within one deadline, and systemErrorText turns an
 * errno value into text.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "base/posix/Descriptor.h"
#include "comm/LineIo.h"
#include "comm/SocketCalls.h"

namespace comm {

LineEnd lineEndFor(int fd) { return LineEnd{waitableOf(fd), fd >= 0 && isSocket(fd)}; }

bool handleOpen(int fd) {
  // F_GETFD fails, with errno set, when the number is not an open descriptor; a negative number
  // gets EBADF here, so callers read the same error either way.
  if (fd >= 0) return fcntl(fd, F_GETFD) != -1;
  errno = EBADF;
  return false;
}

namespace {
std::string socketProblem(int fd) {
  int type = 0, listening = 0;
  socklen_t size = sizeof type;
  // The checks go from broad to narrow: not a stream, listening, then unconnected. An empty result
  // means a connected stream socket.
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return "it is a socket the system cannot answer for";
  if (type != SOCK_STREAM) return "it is a datagram socket, not a connection";
  size = sizeof listening;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0)
    return "it is a listening socket, not a connection";
  sockaddr_storage peer{};
  socklen_t peerSize = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) return "it is a socket with no connection";
  return {};
}
}  // namespace

std::string callerLineProblem(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return "no such handle is open";
  if (S_ISSOCK(st.st_mode)) return socketProblem(fd);
  if (S_ISCHR(st.st_mode)) return isatty(fd) ? std::string() : "it is a device that is not a terminal";
  if (S_ISREG(st.st_mode)) return "it is a file, not a connection";
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a connection";
  if (S_ISFIFO(st.st_mode)) return "it is a pipe (a caller on standard input and output needs /I)";
  return "it is neither a terminal nor a connected socket";
}

std::string standardInputProblem() {
  struct stat st {};
  // A pipe is accepted on standard input, where callerLineProblem would name it a problem.
  if (fstat(0, &st) == 0 && S_ISFIFO(st.st_mode)) return {};
  return callerLineProblem(0);
}

int standardInputHandle() { return 0; }
int standardOutputHandle() { return 1; }
int standardErrorHandle() { return 2; }

bool sameLine(int a, int b) {
  struct stat sa {}, sb {};
  if (a < 0 || b < 0 || fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  // Two handles are one line when they name the same device and inode, as when one descriptor is a
  // dup of the other.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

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
  // One deadline covers every poll and every partial write: with ms 1000 and a first write that
  // takes 300 ms, the later polls wait at most about 700.
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (count > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) return false;
    pollfd p{descriptorOf(end.handle), POLLOUT, 0};
    int rc = poll(&p, 1, static_cast<int>(left));
    if (rc < 0 && errno == EINTR) continue;
    // Zero is poll's timeout, so the deadline passed with bytes still unsent.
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
  // Overload resolution on strerror_r's return type picks the errorTextOf that finds the text.
  return errorTextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

}  // namespace comm

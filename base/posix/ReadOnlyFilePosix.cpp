/*
 * Opens a path as a POSIX descriptor without blocking and keeps it only if fstat shows a regular
 * file. It then makes the descriptor blocking again for readFromFile, and closeReadOnly ends it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/ReadOnlyFile.h"

ReadOnlyOpen openRegularForReading(const std::string& path) {
  ReadOnlyOpen out;
  if (path.empty()) {
    out.missing = true;
    out.errorText = std::strerror(ENOENT);
    return out;
  }
  // Non-blocking so that opening a FIFO cannot wait for a writer; no
  // controlling terminal taken from a device.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    out.missing = errno == ENOENT;
    out.errorText = std::strerror(errno);
    return out;
  }
  struct stat st {};
  // Tested on the open descriptor rather than on the name, so the file that is checked is the one
  // that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    out.errorText = "not a regular file";
    return out;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  out.fd = fd;
  return out;
}

long readFromFile(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    // A signal restarts the read; any other error stays in errno for readErrorText.
    if (errno != EINTR) return -1;
  }
}

std::string readErrorText() { return std::strerror(errno); }

void closeReadOnly(int fd) {
  if (fd >= 0) ::close(fd);
}

/*
 * Opens only regular files for reading, reads with retry on interruption, and closes; -1 marks
 * failure.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/ReadOnlyFile.h"

int openRegularForReading(const std::string& path) {
  if (path.empty()) return -1;
  // Non-blocking so that opening a FIFO cannot wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  // Blocking is restored for later reads once the file is known to be regular.
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

long readFromFile(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = read(fd, buffer, size);
    // 0 means end of file.
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

void closeReadOnly(int fd) {
  if (fd >= 0) close(fd);
}

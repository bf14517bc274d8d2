// flock belongs to the open file, so two holders in one process exclude each
// other as well as two processes do.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "guestbook/LockFile.h"

namespace ledger {

// flock needs no write access, so a vl.lck this user may only read still
// serves. Never through a link, never blocking on a FIFO.
long openLockFile(const std::string& path, std::string& error) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int writeError = errno;
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == ENOENT) errno = writeError;
  }
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "cannot use " + path + ": not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

LockTry tryLockFile(long handle, const std::string& path, std::string& error) {
  if (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0) return LockTry::locked;
  if (errno == EWOULDBLOCK || errno == EINTR) return LockTry::busy;
  error = "cannot lock " + path + ": " + std::strerror(errno);
  return LockTry::failed;
}

void closeLockFile(long handle) { ::close(static_cast<int>(handle)); }

void unlockLockFile(long handle) {
  ::flock(static_cast<int>(handle), LOCK_UN);
  ::close(static_cast<int>(handle));
}

}  // namespace ledger

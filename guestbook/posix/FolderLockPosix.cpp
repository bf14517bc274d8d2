#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "guestbook/FileStore.h"
#include "guestbook/FolderLock.h"
#include "guestbook/GuestRecords.h"

namespace ledger {

// flock belongs to the open file, so two holders in one process exclude each
// other as well as two processes do.
// flock needs no write access, so a vl.lck this user may only read still
// serves. Never through a link, never blocking on a FIFO.
bool FolderLock::acquire(const std::string& folder, std::chrono::milliseconds wait,
                         const std::function<bool()>& giveUp) {
  release();
  busy_ = false;
  const std::string path = pathIn(folder, kLockFile);
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int writeError = errno;
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == ENOENT) errno = writeError;
  }
  if (fd < 0) {
    errorText_ = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    errorText_ = "cannot use " + path + ": not a regular file";
    ::close(fd);
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      handle_ = fd;
      errorText_.clear();
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      errorText_ = "cannot lock " + path + ": " + std::strerror(errno);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      errorText_ = "another node kept " + path + " locked too long";
      break;
    }
    if (giveUp && giveUp()) {
      busy_ = true;
      errorText_ = "stopped waiting for " + path + ": the caller is gone";
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  ::close(fd);
  return false;
}

void FolderLock::release() {
  if (handle_ < 0) return;
  ::flock(static_cast<int>(handle_), LOCK_UN);
  ::close(static_cast<int>(handle_));
  handle_ = -1;
}

}  // namespace ledger

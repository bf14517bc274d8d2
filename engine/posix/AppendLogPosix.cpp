#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/AppendLog.h"

namespace engine {

namespace {

// No link is followed, none is created through, and a FIFO with no reader
// fails at once instead of waiting for one.
int openLog(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Another node may have moved the full file aside already: only the file
// still under the name is moved.
bool setAside(const std::string& path, int fd) {
  struct stat open{}, named{};
  if (fstat(fd, &open) != 0 || lstat(path.c_str(), &named) != 0) return false;
  if (open.st_dev != named.st_dev || open.st_ino != named.st_ino) return true;
  return std::rename(path.c_str(), (path + ".old").c_str()) == 0;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool appendToLogFile(const std::string& path, std::string_view text) {
  if (path.empty()) return false;
  int fd = openLog(path);
  if (fd < 0) return false;
  struct stat st{};
  if (fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<std::size_t>(st.st_size) + text.size() > kLogFileCap) {
    // A log that cannot be moved aside is not let grow past its cap.
    const bool moved = setAside(path, fd);
    close(fd);
    fd = moved ? openLog(path) : -1;
    if (fd < 0) return false;
  }
  const bool written = writeAll(fd, text);
  close(fd);
  return written;
}

}  // namespace engine

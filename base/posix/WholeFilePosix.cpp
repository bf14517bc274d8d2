#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/WholeFile.h"

namespace {

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string temporaryFor(const std::string& path) { return path + ".new" + std::to_string(::getpid()); }

FileWrite replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileWrite out;
  // Named per process so two nodes never share one. Made exclusively and
  // never through a link: whatever already has the name (a dead node's
  // copy, or something planted) is unlinked and the file made anew.
  const std::string aside = temporaryFor(path);
  constexpr int kFresh = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(aside.c_str(), kFresh, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(aside.c_str()) == 0) fd = ::open(aside.c_str(), kFresh, 0666);
  if (fd < 0) {
    out.result = FileWrite::Result::cannotOpen;
    out.errorText = errnoText();
    return out;
  }
  // A file-size limit or a full disk fails the write here (SIGXFSZ is
  // ignored), before anything has touched the target.
  bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (!written) out.errorText = errnoText();
  if (::close(fd) != 0 && written) {
    written = false;
    out.errorText = errnoText();
  }
  if (written && ::rename(aside.c_str(), path.c_str()) != 0) {
    written = false;
    out.errorText = errnoText();
  }
  if (!written) {
    ::unlink(aside.c_str());
    out.result = FileWrite::Result::writeFailed;
    return out;
  }
  // The rename itself must reach the disk too.
  int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return out;
}

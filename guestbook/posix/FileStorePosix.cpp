#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "guestbook/FileStore.h"

namespace ledger {

namespace {

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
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

std::string pathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string temporaryFor(const std::string& path) { return path + ".new" + std::to_string(::getpid()); }

FileRead readFileStart(const std::string& path, std::size_t maxBytes) {
  FileRead out;
  // Without O_NONBLOCK a FIFO planted under a door file's name would hold
  // the node in open() for good.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.result = errno == ENOENT ? FileRead::Result::missing : FileRead::Result::cannotOpen;
    out.errorText = errnoText();
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.result = FileRead::Result::cannotOpen;
    out.errorText = "not a regular file";
    ::close(fd);
    return out;
  }
  out.bytes.resize(maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    ssize_t n = ::read(fd, out.bytes.data() + got, maxBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.result = FileRead::Result::readFailed;
      out.errorText = errnoText();
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.bytes.resize(got);
  ::close(fd);
  return out;
}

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

bool removeFile(const std::string& path, std::string* errorText) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  if (errorText) *errorText = errnoText();
  return false;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

}  // namespace ledger

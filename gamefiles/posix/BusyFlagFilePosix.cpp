// The busy flag file on POSIX: O_CREAT|O_EXCL to take it, rename to break it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gamefiles/BusyFlagFile.h"

namespace gallop {

namespace {

// Modification time rather than change time: renaming and linking, which
// breaking uses, change the latter.
FlagIdentity identityOf(const struct stat& st) {
  FlagIdentity id;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  id.modifiedNanos = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return id;
}

std::string reason(const char* doing) { return std::string(doing) + " (" + std::strerror(errno) + ")"; }

}  // namespace

FlagTake createFlagFile(const char* path, FlagIdentity& own, std::string& error) {
  int fd;
  do {
    fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == EEXIST) return FlagTake::heldByOther;
    error = reason("cannot be created");
    return FlagTake::failed;
  }
  // The flag works by existing; a text that does not fit (disk full) does not
  // make it any less held.
  ssize_t ignored = write(fd, kBusyFlagText.data(), kBusyFlagText.size());
  (void)ignored;
  struct stat st {};
  bool known = fstat(fd, &st) == 0;
  close(fd);
  if (!known) {
    error = reason("cannot be examined");
    unlink(path);
    return FlagTake::failed;
  }
  own = identityOf(st);
  return FlagTake::taken;
}

FlagLook lookAtFlag(const char* path, FlagIdentity& seen, std::string& error) {
  struct stat st {};
  if (stat(path, &st) == 0) {
    seen = identityOf(st);
    return FlagLook::present;
  }
  if (errno == ENOENT) return FlagLook::absent;
  error = reason("cannot be examined");
  return FlagLook::failed;
}

// Renaming is atomic: of several nodes moving the same flag, one gets it.
bool dropFlagIfStill(const char* path, const FlagIdentity& expected, std::string& error) {
  std::string aside = std::string(path) + "." + std::to_string(static_cast<long>(getpid()));
  if (rename(path, aside.c_str()) != 0) {
    if (errno == ENOENT) return true;
    error = reason("cannot be removed");
    return false;
  }
  struct stat st {};
  bool same = stat(aside.c_str(), &st) == 0 && identityOf(st) == expected;
  if (!same) {
    // Someone's fresh flag: put it back unless the name is taken again.
    if (link(aside.c_str(), path) != 0 && errno != EEXIST) {
      error = reason("cannot be restored");
      unlink(aside.c_str());
      return false;
    }
  }
  unlink(aside.c_str());
  return true;
}

void deleteOwnFlag(const char* path, const FlagIdentity&) { unlink(path); }

}  // namespace gallop

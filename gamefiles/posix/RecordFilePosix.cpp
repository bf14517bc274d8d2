// Game files on POSIX: open, pread, pwrite.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gamefiles/RecordFile.h"

namespace gallop {

// Closes any earlier descriptor and clears missing_ first, so a failed open never reports the
// previous file's state.
bool RecordFile::open(const char* path, Mode mode) {
  close();
  missing_ = false;
  // Never through a link planted under a game file's name, and never held
  // in open() by a FIFO there.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  switch (mode) {
    case Mode::readOnly: flags |= O_RDONLY; break;
    case Mode::readWrite: flags |= O_RDWR; break;
    case Mode::createReadWrite: flags |= O_RDWR | O_CREAT; break;
  }
  do {
    fd_ = ::open(path, flags, 0664);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // Only ENOENT counts as missing; a permission or other failure leaves missing_ false and puts
    // the system's reason in error_.
    missing_ = errno == ENOENT;
    return fail("cannot be opened");
  }
  struct stat st {};
  // A directory, FIFO or device that opened is closed and rejected; error_ is set directly because
  // errno holds no failure here.
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close();
    error_ = "cannot be opened (not a regular file)";
    return false;
  }
  return true;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::int64_t RecordFile::size() {
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    fail("cannot be examined");
    return -1;
  }
  return st.st_size;
}

// Retries when a signal interrupts; 0 means the end of the file, which readExact reports as a file
// that ends early.
std::int64_t RecordFile::readSome(std::int64_t offset, std::uint8_t* into, std::size_t count) {
  ssize_t n;
  do {
    n = pread(fd_, into, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) fail("cannot be read");
  return n;
}

bool RecordFile::writeAt(std::int64_t offset, const std::uint8_t* from, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // Each pass writes the rest at offset plus done: for 10 bytes of which pwrite takes 6, the
    // next call writes 4 at offset plus 6.
    ssize_t n = pwrite(fd_, from + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets errno to EIO, so the text does not show a stale errno.
      if (n == 0) errno = EIO;
      return fail("cannot be written");
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RecordFile::truncate(std::int64_t length) {
  if (ftruncate(fd_, static_cast<off_t>(length)) == 0) return true;
  return fail("cannot be cut back");
}

// Returns false so that callers can return its result directly.
bool RecordFile::fail(const char* doing) {
  error_ = std::string(doing) + " (" + std::strerror(errno) + ")";
  return false;
}

bool removeGameFile(const char* path, std::string& error) {
  // A name that is already gone counts as removed.
  if (unlink(path) == 0 || errno == ENOENT) return true;
  error = std::string("cannot be deleted (") + std::strerror(errno) + ")";
  return false;
}

bool replaceGameFile(const char* source, const char* target, std::string& error) {
  if (rename(source, target) == 0) return true;
  error = std::string("cannot be replaced (") + std::strerror(errno) + ")";
  return false;
}

long processId() { return static_cast<long>(getpid()); }

}  // namespace gallop

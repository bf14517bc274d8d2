// Moving, dropping and reading a whole record are the same on every
// platform; the calls that reach the disk are in the platform's folder.
#include "gamefiles/RecordFile.h"

#include <utility>

namespace gallop {

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), missing_(other.missing_), error_(std::move(other.error_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    missing_ = other.missing_;
    error_ = std::move(other.error_);
  }
  return *this;
}

bool RecordFile::readExact(std::int64_t offset, std::uint8_t* into, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    std::int64_t n = readSome(offset + static_cast<std::int64_t>(done), into + done, count - done);
    if (n < 0) return false;
    if (n == 0) {
      error_ = "cannot be read (it ends early)";
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace gallop

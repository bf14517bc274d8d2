// Moving and dropping a record file is the same on every platform; the
// calls that reach the disk are in the platform's folder.
#include "game/RecordFile.h"

#include <utility>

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

// Moving and dropping the lock is the same on every platform; taking and
// releasing it are the platform's.
#include "guestbook/FolderLock.h"

#include <utility>

namespace ledger {

FolderLock::FolderLock(FolderLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), errorText_(std::move(other.errorText_)), busy_(other.busy_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, -1);
    errorText_ = std::move(other.errorText_);
    busy_ = other.busy_;
  }
  return *this;
}

FolderLock::~FolderLock() { release(); }

}  // namespace ledger

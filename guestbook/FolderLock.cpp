// How long and how often the lock is tried is the same on every platform;
// opening, trying and releasing it are the platform's (LockFile.h).
#include "guestbook/FolderLock.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "guestbook/FileStore.h"
#include "guestbook/GuestRecords.h"
#include "guestbook/LockFile.h"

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

// Tried, with pauses growing to 20 ms in between: a holder keeps the lock
// for one change, so the first pauses are short.
bool FolderLock::acquire(const std::string& folder, std::chrono::milliseconds wait,
                         const Rest& rest) {
  release();
  busy_ = false;
  const std::string path = pathIn(folder, kLockFile);
  const long handle = openLockFile(path, errorText_);
  if (handle < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const LockTry tried = tryLockFile(handle, path, errorText_);
    if (tried == LockTry::locked) {
      handle_ = handle;
      errorText_.clear();
      return true;
    }
    if (tried == LockTry::failed) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      errorText_ = "another node kept " + path + " locked too long";
      break;
    }
    if (!rest) {
      std::this_thread::sleep_for(pause);
    } else if (!rest(pause)) {
      busy_ = true;
      errorText_ = "stopped waiting for " + path + ": the caller is gone";
      break;
    }
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  closeLockFile(handle);
  return false;
}

void FolderLock::release() {
  if (handle_ < 0) return;
  unlockLockFile(handle_);
  handle_ = -1;
}

}  // namespace ledger

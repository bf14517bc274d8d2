#pragma once
// The guest book's lock: an advisory lock on vl.lck in the door's folder that
// every node takes around each change. Waiting is bounded; whoever cannot get
// it in time is told so and changes nothing. The lock is taken on a
// read-only vl.lck too (left by a sysop's run as another user), so only a
// file that cannot be opened at all stops the book; then errorText names the
// file and the system's reason.
#include <chrono>
#include <functional>
#include <string>

namespace ledger {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  ~FolderLock();

  // How the lock waits between tries: about the time given, or less; false
  // stops the waiting (the caller is gone). Without one it simply sleeps.
  using Rest = std::function<bool(std::chrono::milliseconds)>;

  // Takes the lock of folder, waiting at most wait, and no longer once rest
  // says to stop. On failure the lock is not held and errorText says why.
  bool acquire(const std::string& folder, std::chrono::milliseconds wait, const Rest& rest = {});
  void release();
  bool held() const { return handle_ >= 0; }
  const std::string& errorText() const { return errorText_; }
  // The last acquire failed because another node held the lock throughout,
  // not because the file could not be opened or locked.
  bool busy() const { return busy_; }

 private:
  long handle_ = -1;
  std::string errorText_;
  bool busy_ = false;
};

}  // namespace ledger

#pragma once
// The platform's calls under FolderLock: open vl.lck, try its lock once,
// let it go. Waiting and giving up are FolderLock's.
#include <string>

namespace ledger {

// A handle to path ready to be locked, or -1 with error set. A file this
// user may only read serves; a link is not followed and anything but a
// plain file is refused.
long openLockFile(const std::string& path, std::string& error);

enum class LockTry { locked, busy, failed };
// One try without waiting; failed sets error.
LockTry tryLockFile(long handle, const std::string& path, std::string& error);

// Closes a handle whose lock was not taken.
void closeLockFile(long handle);
// Lets the lock go and closes the handle.
void unlockLockFile(long handle);

}  // namespace ledger

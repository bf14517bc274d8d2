// The guest book's lock on Windows: a byte-range lock on vl.lck. Such a lock
// belongs to the handle, so two holders in one process exclude each other as
// well as two processes do, and it goes with the process if a node dies.
#include <windows.h>

#include <algorithm>
#include <thread>

#include "base/win32/FileErrorText.h"
#include "guestbook/FileStore.h"
#include "guestbook/FolderLock.h"
#include "guestbook/GuestRecords.h"

namespace ledger {

namespace {

HANDLE handleOf(long handle) { return LongToHandle(handle); }

bool tryLock(HANDLE h) {
  OVERLAPPED first{};
  return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first) != 0;
}

}  // namespace

// A waiting LockFileEx on an overlapped handle would wake on the release
// itself, but Wine never completes one that had to wait; so, as on POSIX,
// the lock is tried, with pauses growing to 20 ms in between.
// A byte-range lock needs only read access, so a read-only vl.lck (left by
// a sysop's run as another user) still serves. A link is opened as itself,
// not followed, and anything but a plain file is refused.
bool FolderLock::acquire(const std::string& folder, std::chrono::milliseconds wait,
                         const std::function<bool()>& giveUp) {
  release();
  busy_ = false;
  const std::string path = pathIn(folder, kLockFile);
  constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareWithOtherNodes, nullptr, OPEN_ALWAYS,
                         kFlags, nullptr);
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    h = CreateFileA(path.c_str(), GENERIC_READ, kShareWithOtherNodes, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (h == INVALID_HANDLE_VALUE && isMissingFileError(GetLastError())) SetLastError(ERROR_ACCESS_DENIED);
  }
  if (h == INVALID_HANDLE_VALUE) {
    errorText_ = "cannot open " + path + ": " + lastFileErrorText();
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & notPlain) != 0) {
    CloseHandle(h);
    errorText_ = "cannot use " + path + ": not a regular file";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (tryLock(h)) {
      handle_ = HandleToLong(h);
      errorText_.clear();
      return true;
    }
    const DWORD code = GetLastError();
    if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) {
      errorText_ = "cannot lock " + path + ": " + fileErrorText(code);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      errorText_ = "another node kept " + path + " locked too long";
      break;
    }
    if (giveUp && giveUp()) {
      busy_ = true;
      errorText_ = "stopped waiting for " + path + ": the caller is gone";
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  CloseHandle(h);
  return false;
}

void FolderLock::release() {
  if (handle_ < 0) return;
  OVERLAPPED first{};
  UnlockFileEx(handleOf(handle_), 0, 1, 0, &first);
  CloseHandle(handleOf(handle_));
  handle_ = -1;
}

}  // namespace ledger

// The guest book's lock on Windows: a byte-range lock on vl.lck. Such a lock
// belongs to the handle, so two holders in one process exclude each other as
// well as two processes do, and it goes with the process if a node dies.
// A waiting LockFileEx on an overlapped handle would wake on the release
// itself, but Wine never completes one that had to wait; so, as on POSIX,
// the lock is only ever tried.
#include <windows.h>

#include "base/win32/FileErrorText.h"
#include "guestbook/LockFile.h"

namespace ledger {

namespace {

HANDLE handleOf(long handle) { return LongToHandle(handle); }

}  // namespace

// A byte-range lock needs only read access, so a read-only vl.lck (left by
// a sysop's run as another user) still serves. A link is opened as itself,
// not followed, and anything but a plain file is refused.
long openLockFile(const std::string& path, std::string& error) {
  constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareWithOtherNodes, nullptr, OPEN_ALWAYS,
                         kFlags, nullptr);
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    h = CreateFileA(path.c_str(), GENERIC_READ, kShareWithOtherNodes, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (h == INVALID_HANDLE_VALUE && isMissingFileError(GetLastError())) SetLastError(ERROR_ACCESS_DENIED);
  }
  if (h == INVALID_HANDLE_VALUE) {
    error = "cannot open " + path + ": " + lastFileErrorText();
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & notPlain) != 0) {
    CloseHandle(h);
    error = "cannot use " + path + ": not a regular file";
    return -1;
  }
  return HandleToLong(h);
}

LockTry tryLockFile(long handle, const std::string& path, std::string& error) {
  OVERLAPPED first{};
  if (LockFileEx(handleOf(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first))
    return LockTry::locked;
  const DWORD code = GetLastError();
  if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return LockTry::busy;
  error = "cannot lock " + path + ": " + fileErrorText(code);
  return LockTry::failed;
}

void closeLockFile(long handle) { CloseHandle(handleOf(handle)); }

void unlockLockFile(long handle) {
  OVERLAPPED first{};
  UnlockFileEx(handleOf(handle), 0, 1, 0, &first);
  CloseHandle(handleOf(handle));
}

}  // namespace ledger

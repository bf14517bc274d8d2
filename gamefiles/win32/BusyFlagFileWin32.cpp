// The busy flag file on Windows: CREATE_NEW to take it, a move aside to
// break or release it, so the flag's name is never left pending deletion.
#include <windows.h>

#include "base/win32/FileErrorText.h"
#include "gamefiles/BusyFlagFile.h"
#include "gamefiles/win32/AsideName.h"

namespace gallop {

namespace {

// From 100 ns ticks since 1601 to the seconds since 1970 that the stale
// check compares with time().
constexpr std::int64_t kTicksTo1970 = 116444736000000000LL;

// The volume and the file's index tell files apart as device and inode do;
// the write time tells a new file apart from an old one whose index came
// round again. Moving a file keeps all three.
FlagIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  FlagIdentity id;
  id.device = info.dwVolumeSerialNumber;
  id.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                info.ftLastWriteTime.dwLowDateTime) -
      kTicksTo1970;
  id.modifiedSeconds = ticks / 10000000;
  id.modifiedNanos = (ticks % 10000000) * 100;
  return id;
}

std::string reason(const char* doing) { return std::string(doing) + " (" + lastFileErrorText() + ")"; }

// Opens only to read the file's particulars, sharing everything so that a
// holder can move or delete the flag meanwhile.
FlagLook identityAt(const char* path, FlagIdentity& seen) {
  HANDLE h = CreateFileA(path, FILE_READ_ATTRIBUTES, kShareWithOtherNodes, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return isMissingFileError(GetLastError()) ? FlagLook::absent : FlagLook::failed;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(h, &info) != 0;
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (!known) {
    SetLastError(code);
    return FlagLook::failed;
  }
  seen = identityOf(info);
  return FlagLook::present;
}

enum class Moved { aside, gone, failed };

Moved moveAside(const char* path, const std::string& aside) {
  if (MoveFileExA(path, aside.c_str(), MOVEFILE_REPLACE_EXISTING)) return Moved::aside;
  return isMissingFileError(GetLastError()) ? Moved::gone : Moved::failed;
}

}  // namespace

bool dropFlagIfStill(const char* path, const FlagIdentity& expected, std::string& error) {
  const std::string aside = asideName(path);
  switch (moveAside(path, aside)) {
    case Moved::gone: return true;
    case Moved::failed: error = reason("cannot be removed"); return false;
    case Moved::aside: break;
  }
  FlagIdentity now;
  if (identityAt(aside.c_str(), now) != FlagLook::present || !(now == expected)) {
    if (MoveFileExA(aside.c_str(), path, 0)) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) {
      error = reason("cannot be restored");
      DeleteFileA(aside.c_str());
      return false;
    }
  }
  DeleteFileA(aside.c_str());
  return true;
}

void deleteOwnFlag(const char* path, const FlagIdentity& own) {
  std::string ignored;
  dropFlagIfStill(path, own, ignored);
}

FlagTake createFlagFile(const char* path, FlagIdentity& own, std::string& error) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, kShareWithOtherNodes, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) return FlagTake::heldByOther;
    error = reason("cannot be created");
    return FlagTake::failed;
  }
  // The flag works by existing; a text that does not fit (disk full) does not
  // make it any less held.
  DWORD ignored = 0;
  WriteFile(h, kBusyFlagText.data(), static_cast<DWORD>(kBusyFlagText.size()), &ignored, nullptr);
  // The write time may still be set when the handle closes, so the flag is
  // looked at as the others will see it: after the close.
  CloseHandle(h);
  if (identityAt(path, own) != FlagLook::present) {
    error = reason("cannot be examined");
    DeleteFileA(path);
    return FlagTake::failed;
  }
  return FlagTake::taken;
}

FlagLook lookAtFlag(const char* path, FlagIdentity& seen, std::string& error) {
  FlagLook look = identityAt(path, seen);
  if (look == FlagLook::failed) error = reason("cannot be examined");
  return look;
}

}  // namespace gallop

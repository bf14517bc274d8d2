// Read-only files on Windows. The descriptor is the file's handle value,
// which Windows keeps within 32 bits for just such uses.
#include <windows.h>

#include <algorithm>

#include "base/ReadOnlyFile.h"
#include "base/win32/FileErrorText.h"

ReadOnlyOpen openRegularForReading(const std::string& path) {
  ReadOnlyOpen out;
  if (path.empty()) {
    out.missing = true;
    out.errorText = fileErrorText(ERROR_FILE_NOT_FOUND);
    return out;
  }
  // A directory does not open without backup semantics; a pipe or a device
  // (CON, COM1, \\.\pipe\...) opens but is not a disk file.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, kShareWithOtherNodes, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    out.missing = isMissingFileError(GetLastError());
    out.errorText = lastFileErrorText();
    return out;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    out.errorText = "not a regular file";
    return out;
  }
  out.fd = static_cast<int>(HandleToLong(h));
  return out;
}

long readFromFile(int fd, char* buffer, std::size_t size) {
  DWORD got = 0;
  DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (ReadFile(LongToHandle(fd), buffer, want, &got, nullptr)) return static_cast<long>(got);
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

std::string readErrorText() { return lastFileErrorText(); }

void closeReadOnly(int fd) {
  if (fd >= 0) CloseHandle(LongToHandle(fd));
}

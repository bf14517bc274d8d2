// Windows has no FIFOs in a folder (named pipes live under \\.\pipe\), but a
// name may be a symbolic link or junction, or a device name such as CON.
#include <windows.h>

#include "base/win32/FileErrorText.h"
#include "engine/AppendLog.h"

namespace engine {

namespace {

// The reparse point itself is opened, never what it points to, and refused.
HANDLE openLog(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareWithOtherNodes, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return h;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

bool writeAll(HANDLE h, std::string_view text) {
  while (!text.empty()) {
    DWORD wrote = 0;
    const DWORD want = text.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(text.size());
    if (!WriteFile(h, text.data(), want, &wrote, nullptr) || wrote == 0) return false;
    text.remove_prefix(wrote);
  }
  return true;
}

}  // namespace

bool appendToLogFile(const std::string& path, std::string_view text) {
  if (path.empty()) return false;
  HANDLE h = openLog(path);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0 &&
      static_cast<unsigned long long>(size.QuadPart) + text.size() > kLogFileCap) {
    // Every node opens the log with delete sharing, so it moves while open.
    const bool moved = MoveFileExA(path.c_str(), (path + ".old").c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    CloseHandle(h);
    h = moved ? openLog(path) : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) return false;
  }
  const bool written = writeAll(h, text);
  CloseHandle(h);
  return written;
}

}  // namespace engine

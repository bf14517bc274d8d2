#pragma once
// The system's own words for an error code, as strerror gives them on POSIX:
// "Access is denied" rather than a number, with the number kept for the
// sysop to look up when the system has no text for it.
#include <windows.h>

#include <string>

inline std::string fileErrorText(DWORD code) {
  char* text = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string out = n > 0 && text ? std::string(text, n) : std::string();
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == '\r' || out.back() == '\n' || out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  if (out.empty()) out = "system error " + std::to_string(code);
  return out;
}

inline std::string lastFileErrorText() { return fileErrorText(GetLastError()); }

// A name that is simply not there: the file, or a folder on its way.
inline bool isMissingFileError(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Shared by every open of a door's file: other nodes read, write, rename
// and delete the same files while this one has them open, as on POSIX.
inline constexpr DWORD kShareWithOtherNodes = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

#pragma once
// Puts a file in place of another in one step, flushed through to the disk.
// Windows refuses to replace a file that someone has open at that moment (a
// node reading it, a BBS showing it, a virus scanner); they hold it for
// moments, so a short, bounded retry rides that out. False with the
// system's error code left in GetLastError.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

inline bool moveOver(const char* from, const char* to) {
  constexpr auto kGiveUpAfter = std::chrono::seconds(2);
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD code = GetLastError();
    const bool busy = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
    if (!busy || std::chrono::steady_clock::now() >= deadline) {
      SetLastError(code);
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

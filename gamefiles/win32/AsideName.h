#pragma once
// A private name beside a file to move it to before deleting it. Windows
// keeps a deleted file's name taken while any other node still has it open;
// moved aside first, the name is free at once for the next node to create.
#include <windows.h>

#include <atomic>
#include <string>

namespace gallop {

inline std::string asideName(const char* path) {
  // Process-wide: two aside names taken in one process must never be alike.
  static std::atomic<unsigned> count{0};
  return std::string(path) + "." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++count);
}

}  // namespace gallop

#include <windows.h>

#include <string>

#include "engine/ProgramFolder.h"

namespace engine {

std::string programFolder() {
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (got == 0) return {};
    if (got < wide.size()) {
      wide.resize(got);
      break;
    }
    if (wide.size() >= 32768) return {};
    wide.resize(wide.size() * 2);
  }
  // The rest of the door goes through the ANSI calls: a folder the ANSI code
  // page cannot spell is no folder to them.
  BOOL lossy = FALSE;
  const int need = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (need <= 0 || lossy) return {};
  std::string path(static_cast<std::size_t>(need), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), path.data(), need, nullptr, nullptr);
  const std::size_t sep = path.find_last_of("\\/");
  if (sep == std::string::npos) return {};
  return path.substr(0, sep + 1);
}

}  // namespace engine

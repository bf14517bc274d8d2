// The current directory on Windows, through the ANSI calls; both "\" and
// "/" are separators to them.
#include <windows.h>

#include <string>

#include "engine/DoorContext.h"
#include "engine/WorkingDirectory.h"

namespace engine {

std::string currentDirectory() {
  DWORD need = GetCurrentDirectoryA(0, nullptr);
  if (need == 0) return {};
  std::string buf(need, '\0');
  DWORD got = GetCurrentDirectoryA(need, buf.data());
  if (got == 0 || got >= need) return {};
  buf.resize(got);
  return buf;
}

bool changeDirectory(std::string_view path) {
  return !path.empty() && SetCurrentDirectoryA(std::string(path).c_str()) != 0;
}

namespace {
std::string& startDirectory() { return doorContext().startDirectory; }
}  // namespace

void rememberStartDirectory(std::string_view dir) { startDirectory() = dir; }

void returnToStartDirectory() {
  if (!startDirectory().empty()) SetCurrentDirectoryA(startDirectory().c_str());
}

}  // namespace engine

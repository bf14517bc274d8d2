/*
 * Gives the current directory and changes it on POSIX, and keeps the start directory in the door
 * context to return to it later.
 */
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/DoorContext.h"
#include "engine/WorkingDirectory.h"

namespace engine {

std::string currentDirectory() {
  std::string buf(4096, '\0');
  if (::getcwd(buf.data(), buf.size()) == nullptr) return {};
  // Trimmed at the first NUL; a path longer than the buffer makes getcwd fail, giving empty.
  buf.resize(buf.find('\0'));
  return buf;
}

bool changeDirectory(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return !native.empty() && ::chdir(native.c_str()) == 0;
}

namespace {
std::string& startDirectory() { return doorContext().startDirectory; }
}  // namespace

void rememberStartDirectory(std::string_view dir) { startDirectory() = dir; }

void returnToStartDirectory() {
  // Nothing happens when none was remembered, and a failed chdir is ignored.
  if (!startDirectory().empty()) ::chdir(startDirectory().c_str());
}

}  // namespace engine

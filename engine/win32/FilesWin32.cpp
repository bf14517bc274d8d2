// File and directory checks on Windows. Names go to the ANSI calls, as the
// rest of the door opens them (the runtime's fopen, the command line).
#include <windows.h>

#include <string>

#include "engine/Files.h"
#include "engine/Output.h"

namespace engine {

namespace {

DWORD attributesOf(std::string_view name) {
  if (name.empty()) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesA(std::string(name).c_str());
}

}  // namespace

bool fileExists(std::string_view name) { return attributesOf(name) != INVALID_FILE_ATTRIBUTES; }

bool dirExists(std::string_view name) {
  DWORD attributes = attributesOf(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void deleteIfExists(std::string_view name) {
  if (fileExists(name)) DeleteFileA(std::string(name).c_str());
}

}  // namespace engine

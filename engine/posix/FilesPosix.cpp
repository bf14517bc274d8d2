// File and directory checks on POSIX.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/Files.h"
#include "engine/Output.h"

namespace engine {

bool fileExists(std::string_view name) {
  struct stat st{};
  // stat follows links, so a dangling link is not found; any kind of entry counts, directories
  // included.
  return !name.empty() && ::stat(std::string(name).c_str(), &st) == 0;
}

bool dirExists(std::string_view name) {
  struct stat st{};
  return !name.empty() && ::stat(std::string(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void deleteIfExists(std::string_view name) {
  // The unlink result is ignored, and it fails on a directory.
  if (fileExists(name)) ::unlink(std::string(name).c_str());
}

}  // namespace engine

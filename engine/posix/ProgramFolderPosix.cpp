#include <limits.h>
#include <unistd.h>

#include <string>

#include "engine/ProgramFolder.h"

namespace engine {

std::string programFolder() {
  // The kernel's own link names the file after every symbolic link.
  std::string path(PATH_MAX, '\0');
  const ssize_t got = ::readlink("/proc/self/exe", path.data(), path.size());
  if (got <= 0 || static_cast<std::size_t>(got) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(got));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

}  // namespace engine

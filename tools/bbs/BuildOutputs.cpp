/*
 * Finds this build's outputs. The build folder comes from an environment variable or the running
 * program's location. A door is found by a per-door variable or by name in that folder, and the
 * launcher sits below tools. Each lookup gives nullopt when the path does not exist.
 */
#include "tools/bbs/BuildOutputs.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace bbs {

namespace {
std::optional<fs::path> existing(const fs::path& path) {
  if (fs::exists(path)) return path;
  return std::nullopt;
}
}  // namespace

fs::path buildDir() {
  if (const char* build = std::getenv("DOORS_BUILD_DIR")) return build;
  std::error_code ec;
  // build/tools/door-launcher gives build. If the link cannot be read, ec is set and the path is
  // empty.
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

std::optional<fs::path> doorBinary(std::string_view door) {
  std::string variable;
  // "gallop-2" becomes GALLOP_2_BIN.
  for (const char c : door) variable += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : '_';
  variable += "_BIN";
  // A set variable naming a missing file gives nullopt without trying the build folder.
  if (const char* bin = std::getenv(variable.c_str())) return existing(bin);
  return existing(buildDir() / door);
}

std::optional<fs::path> launcherBinary() { return existing(buildDir() / "tools" / "door-launcher"); }

}  // namespace bbs

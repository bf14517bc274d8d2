#include "engine/FindFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/TextHelpers.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Windows sysops write folders with "\", which Windows takes as "/".
bool isSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

}  // namespace

std::string findFileNoCase(std::string_view dir, std::string_view name) {
  if (name.empty() || std::any_of(name.begin(), name.end(), isSeparator)) return {};
  std::string prefix(dir);
  if (!prefix.empty() && !isSeparator(prefix.back())) prefix += '/';
  std::error_code ec;
  const fs::path exact = fs::path(prefix + std::string(name));
  if (fs::exists(fs::symlink_status(exact, ec))) return prefix + std::string(name);

  // Several spellings may exist; take the first in name order so the choice
  // does not depend on the directory's internal order.
  std::string best;
  fs::directory_iterator it(prefix.empty() ? fs::path(".") : fs::path(prefix), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? std::string() : prefix + best;
}

std::string findPathNoCase(std::string_view path) {
  auto last = std::find_if(path.rbegin(), path.rend(), isSeparator);
  if (last == path.rend()) return findFileNoCase("", path);
  const std::size_t cut = static_cast<std::size_t>(path.rend() - last);
  return findFileNoCase(path.substr(0, cut), path.substr(cut));
}

}  // namespace engine

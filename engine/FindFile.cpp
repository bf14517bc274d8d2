#include "engine/FindFile.h"

#include <filesystem>
#include <system_error>

#include "engine/TextHelpers.h"

namespace fs = std::filesystem;

std::string findFileNoCase(std::string_view dir, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  std::string prefix(dir);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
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
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return findFileNoCase("", path);
  return findFileNoCase(path.substr(0, slash + 1), path.substr(slash + 1));
}

/*
 * POSIX versions of the helpers for building paths, removing files and listing a folder.
 */
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "guestbook/FileStore.h"

namespace ledger {

namespace {

std::string errnoText() { return std::strerror(errno); }

}  // namespace

std::string pathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Example: "books" and "books/" both give "books/guest.usr"; an empty folder gives the bare
  // name.
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool removeFile(const std::string& path, std::string* errorText) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  if (errorText) *errorText = errnoText();
  return false;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  // An empty folder means the working directory; "." and ".." are listed as readdir returns them,
  // and a folder that cannot be opened gives an empty list.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

}  // namespace ledger

// The guest book's folder on Windows, through the ANSI calls like every
// other name the door opens.
#include <windows.h>

#include "base/win32/FileErrorText.h"
#include "guestbook/FileStore.h"

namespace ledger {

// Sysops write folders with "\" and sometimes "/"; either ends one.
std::string pathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "\\" + name;
}

bool removeFile(const std::string& path, std::string* errorText) {
  if (DeleteFileA(path.c_str()) || isMissingFileError(GetLastError())) return true;
  if (errorText) *errorText = lastFileErrorText();
  return false;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE h = FindFirstFileA(pathIn(folder.empty() ? "." : folder, "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

}  // namespace ledger

// The guest book's whole-file reads and replacements on Windows, through the
// ANSI calls like every other name the door opens.
#include <windows.h>

#include <algorithm>

#include "base/win32/MoveOver.h"
#include "base/win32/FileErrorText.h"
#include "guestbook/FileStore.h"

namespace ledger {

namespace {

bool writeAll(HANDLE h, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    DWORD put = 0;
    if (!WriteFile(h, data, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &put, nullptr)) return false;
    if (put == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data += put;
    size -= put;
  }
  return true;
}

}  // namespace

// Sysops write folders with "\" and sometimes "/"; either ends one.
std::string pathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "\\" + name;
}

std::string temporaryFor(const std::string& path) { return path + ".new" + std::to_string(GetCurrentProcessId()); }

FileRead readFileStart(const std::string& path, std::size_t maxBytes) {
  FileRead out;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, kShareWithOtherNodes, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    out.result = isMissingFileError(GetLastError()) ? FileRead::Result::missing : FileRead::Result::cannotOpen;
    out.errorText = lastFileErrorText();
    return out;
  }
  // A device or pipe under a door file's name could block the node.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    out.result = FileRead::Result::cannotOpen;
    out.errorText = "not a regular file";
    return out;
  }
  out.bytes.resize(maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(maxBytes - got, 1u << 30));
    if (!ReadFile(h, out.bytes.data() + got, want, &n, nullptr)) {
      out.result = FileRead::Result::readFailed;
      out.errorText = lastFileErrorText();
      break;
    }
    if (n == 0) break;
    got += n;
  }
  out.bytes.resize(got);
  CloseHandle(h);
  return out;
}

FileWrite replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileWrite out;
  // Named per process so two nodes never share one. Made exclusively
  // (CREATE_NEW never opens a link's target): whatever already has the name
  // (a dead node's copy, or something planted) is deleted and the file made
  // anew.
  const std::string aside = temporaryFor(path);
  auto create = [&] {
    return CreateFileA(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE h = create();
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS && DeleteFileA(aside.c_str())) h = create();
  if (h == INVALID_HANDLE_VALUE) {
    out.result = FileWrite::Result::cannotOpen;
    out.errorText = lastFileErrorText();
    return out;
  }
  bool written = writeAll(h, bytes.data(), bytes.size()) && FlushFileBuffers(h);
  if (!written) out.errorText = lastFileErrorText();
  if (!CloseHandle(h) && written) {
    written = false;
    out.errorText = lastFileErrorText();
  }
  // Write-through: the move itself is on the disk when it returns.
  if (written && !moveOver(aside.c_str(), path.c_str())) {
    written = false;
    out.errorText = lastFileErrorText();
  }
  if (!written) {
    DeleteFileA(aside.c_str());
    out.result = FileWrite::Result::writeFailed;
  }
  return out;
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

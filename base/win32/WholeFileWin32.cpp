// Whole-file replacements on Windows, through the ANSI calls like every
// other name the doors open.
#include <windows.h>

#include <algorithm>

#include "base/WholeFile.h"
#include "base/win32/FileErrorText.h"
#include "base/win32/MoveOver.h"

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

std::string temporaryFor(const std::string& path) { return path + ".new" + std::to_string(GetCurrentProcessId()); }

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

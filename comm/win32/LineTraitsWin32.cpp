#include <winternl.h>

#include "base/win32/Handle.h"
#include "comm/win32/LineTraits.h"

namespace comm {

namespace {

using QueryInformationFile = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);

QueryInformationFile queryInformationFile() {
  static const QueryInformationFile query = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll ? reinterpret_cast<QueryInformationFile>(
                       reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationFile")))
                 : nullptr;
  }();
  return query;
}

}  // namespace

bool handleIsOverlapped(HANDLE handle, bool unknown) {
  // The file's mode says whether the system completes its calls before
  // returning; nothing in the Win32 calls asks that without trying one.
  QueryInformationFile query = queryInformationFile();
  if (!query) return unknown;
  IO_STATUS_BLOCK status{};
  FILE_MODE_INFORMATION mode{};
  if (query(handle, &status, &mode, sizeof mode, FileModeInformation) < 0) return unknown;
  return (mode.Mode & (FILE_SYNCHRONOUS_IO_ALERT | FILE_SYNCHRONOUS_IO_NONALERT)) == 0;
}

LineTraits lineTraitsOf(const LineEnd& end) {
  LineTraits traits;
  traits.handle = handleOf(end.handle);
  traits.winsock = end.socket;
  if (!end.handle.valid()) return traits;
  DWORD mode = 0;
  if (!end.socket && GetConsoleMode(traits.handle, &mode)) {
    // Console output is written in plain calls; console input is waited on.
    DWORD events = 0;
    traits.consoleInput = GetNumberOfConsoleInputEvents(traits.handle, &events) != 0;
    return traits;
  }
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  traits.serial = !end.socket && GetCommState(traits.handle, &dcb);
  traits.pipe = !end.socket && GetFileType(traits.handle) == FILE_TYPE_PIPE &&
                GetNamedPipeInfo(traits.handle, nullptr, nullptr, nullptr, nullptr);
  // A socket Winsock made is overlapped unless it was asked not to be, so
  // that is assumed where the query does not answer.
  traits.overlapped = handleIsOverlapped(traits.handle, end.socket);
  return traits;
}

}  // namespace comm

// Game files on Windows: every node opens them sharing reading, writing and
// deleting, and reads and writes at explicit offsets, as pread and pwrite do.
#include <windows.h>

#include <algorithm>

#include "base/win32/FileErrorText.h"
#include "base/win32/MoveOver.h"
#include "gamefiles/RecordFile.h"
#include "gamefiles/win32/AsideName.h"

namespace gallop {

namespace {

HANDLE handleOf(int fd) { return LongToHandle(fd); }

OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
  where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return where;
}

DWORD chunk(std::size_t count) { return static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30)); }

std::string because(const char* doing) { return std::string(doing) + " (" + lastFileErrorText() + ")"; }

}  // namespace

bool RecordFile::open(const char* path, Mode mode) {
  close();
  missing_ = false;
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case Mode::readOnly: access = GENERIC_READ; break;
    case Mode::readWrite: break;
    case Mode::createReadWrite: disposition = OPEN_ALWAYS; break;
  }
  HANDLE h = CreateFileA(path, access, kShareWithOtherNodes, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    // A device or pipe under a game file's name could hold the node.
    if (GetFileType(h) != FILE_TYPE_DISK) {
      CloseHandle(h);
      error_ = "cannot be opened (not a regular file)";
      return false;
    }
    fd_ = static_cast<int>(HandleToLong(h));
    return true;
  }
  missing_ = isMissingFileError(GetLastError());
  return fail("cannot be opened");
}

void RecordFile::close() {
  if (fd_ >= 0) CloseHandle(handleOf(fd_));
  fd_ = -1;
}

std::int64_t RecordFile::size() {
  LARGE_INTEGER bytes{};
  if (!GetFileSizeEx(handleOf(fd_), &bytes)) {
    fail("cannot be examined");
    return -1;
  }
  return bytes.QuadPart;
}

std::int64_t RecordFile::readSome(std::int64_t offset, std::uint8_t* into, std::size_t count) {
  OVERLAPPED where = at(offset);
  DWORD got = 0;
  if (ReadFile(handleOf(fd_), into, chunk(count), &got, &where)) return got;
  if (GetLastError() == ERROR_HANDLE_EOF) return 0;
  fail("cannot be read");
  return -1;
}

bool RecordFile::writeAt(std::int64_t offset, const std::uint8_t* from, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    OVERLAPPED where = at(offset + static_cast<std::int64_t>(done));
    DWORD put = 0;
    if (!WriteFile(handleOf(fd_), from + done, chunk(count - done), &put, &where)) return fail("cannot be written");
    if (put == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return fail("cannot be written");
    }
    done += put;
  }
  return true;
}

bool RecordFile::truncate(std::int64_t length) {
  // The file pointer is free to move: every read and write gives its offset.
  LARGE_INTEGER to{};
  to.QuadPart = length;
  if (SetFilePointerEx(handleOf(fd_), to, nullptr, FILE_BEGIN) && SetEndOfFile(handleOf(fd_))) return true;
  return fail("cannot be cut back");
}

bool RecordFile::fail(const char* doing) {
  error_ = because(doing);
  return false;
}

bool removeGameFile(const char* path, std::string& error) {
  // Moved aside first, the name is free at once even while another node
  // still has the file open.
  const std::string aside = asideName(path);
  if (!MoveFileExA(path, aside.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (isMissingFileError(GetLastError())) return true;
    error = because("cannot be deleted");
    return false;
  }
  if (DeleteFileA(aside.c_str())) return true;
  error = because("cannot be deleted");
  MoveFileExA(aside.c_str(), path, 0);
  return false;
}

bool replaceGameFile(const char* source, const char* target, std::string& error) {
  if (moveOver(source, target)) return true;
  error = because("cannot be replaced");
  return false;
}

long processId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace gallop

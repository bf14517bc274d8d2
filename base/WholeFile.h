#pragma once
// Small files read and replaced whole. Replacing writes a temporary file
// beside the target, flushes it to disk and renames it over the target, so a
// crash, a kill, a full disk or a file-size limit leaves either the old file
// or the new one, never half of one. Anything that bears the file's name
// but is no regular file (a pipe, a device, a folder) is never waited on.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct FileRead {
  enum class Result { ok, missing, cannotOpen, readFailed };
  Result result = Result::ok;
  std::vector<std::uint8_t> bytes;  // at most the bytes asked for
  std::string errorText;
};

// Up to maxBytes from the start of path. Anything but a regular file (or a
// link to one) is refused (cannotOpen) without waiting on it.
FileRead readFileStart(const std::string& path, std::size_t maxBytes);

struct FileWrite {
  enum class Result { ok, cannotOpen, writeFailed };
  Result result = Result::ok;
  std::string errorText;
};

// The temporary is made afresh, never through a link or a file already
// there; one a dead process left under this process's name is removed first.
FileWrite replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The temporary replaceFile writes beside path, named after this process.
std::string temporaryFor(const std::string& path);

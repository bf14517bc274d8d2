#pragma once
// Whole files in the door's folder, read and replaced as a unit. Replacing
// writes a temporary file beside the target, flushes it to disk and renames
// it over the target, so a crash, a kill or a full disk leaves either the old
// file or the new one, never half of one. Anything else in the folder that
// bears a door file's name (a link, a pipe, a device) is never written
// through and never waited on. One implementation per platform.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ledger {

struct FileRead {
  enum class Result { ok, missing, cannotOpen, readFailed };
  Result result = Result::ok;
  std::vector<std::uint8_t> bytes;  // at most the bytes asked for
  std::string errorText;
};

// Up to maxBytes from the start of path. Anything but a regular file is
// refused (cannotOpen) without waiting on it.
FileRead readFileStart(const std::string& path, std::size_t maxBytes);

struct FileWrite {
  enum class Result { ok, cannotOpen, writeFailed };
  Result result = Result::ok;
  std::string errorText;
};

// The temporary is made afresh, never through a link or a file already
// there; one a dead node left under this process's name is removed first.
FileWrite replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The temporary replaceFile writes beside path, named after this process.
std::string temporaryFor(const std::string& path);

// Removes the name (a link itself, not what it points to); false with
// errorText when it was there and stays.
bool removeFile(const std::string& path, std::string* errorText = nullptr);

// The names in folder, folders and other special entries included.
std::vector<std::string> namesIn(const std::string& folder);

// path joined to a file name with the platform's separator.
std::string pathIn(const std::string& folder, const std::string& name);

}  // namespace ledger

#pragma once
// Whole files in the door's folder, read and replaced as a unit. Replacing
// writes a temporary file beside the target, flushes it to disk and renames
// it over the target, so a crash, a kill or a full disk leaves either the old
// file or the new one, never half of one. One implementation per platform.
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

// Up to maxBytes from the start of path.
FileRead readFileStart(const std::string& path, std::size_t maxBytes);

struct FileWrite {
  enum class Result { ok, cannotOpen, writeFailed };
  Result result = Result::ok;
  std::string errorText;
};

FileWrite replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// path joined to a file name with the platform's separator.
std::string pathIn(const std::string& folder, const std::string& name);

}  // namespace ledger

#pragma once
// Appending to a log that lies in a folder others may write to (a BBS's node
// folder): only a regular file is written, never a FIFO, a device or what a
// link points to, and no wait on any of them. A log that has reached
// kLogFileCap is moved aside to <name>.old (replacing the one before) and
// started afresh, so at most two of them are kept.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kLogFileCap = 64 * 1024;

// True when all of text went into the file.
bool appendToLogFile(const std::string& path, std::string_view text);

}  // namespace engine

#pragma once
// Reading a text file the door only reads (a drop file, node.cfg, sysop.dat,
// a screen) into memory, for the readers that take its text.
#include <cstddef>
#include <string>

#include "engine/DosText.h"

namespace engine {

struct FileText {
  // A drop file is a few hundred bytes and a screen rarely 100 KB; reading
  // stops (as a read error) after this many, so a huge file cannot hold up
  // start-up or fill memory.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  std::string bytes;
  bool cutShort = false;  // a read error, or kMaxBytes reached
  SourceText source() const { return {bytes, cutShort}; }
};

// False when the file is missing, unreadable or not a regular file.
bool readTextFile(const std::string& path, FileText& out);

}  // namespace engine

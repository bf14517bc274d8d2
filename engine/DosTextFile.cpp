#include "engine/DosTextFile.h"

#include <algorithm>

#include "engine/ReadOnlyFile.h"

bool readTextFile(const std::string& path, FileText& out) {
  out = FileText{};
  const int fd = openRegularForReading(path);
  if (fd < 0) return false;
  char buffer[4096];
  for (;;) {
    if (out.bytes.size() >= FileText::kMaxBytes) {
      out.cutShort = true;
      break;
    }
    const long n = readFromFile(fd, buffer, std::min(sizeof buffer, FileText::kMaxBytes - out.bytes.size()));
    if (n < 0) out.cutShort = true;
    if (n <= 0) break;
    out.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  closeReadOnly(fd);
  return true;
}

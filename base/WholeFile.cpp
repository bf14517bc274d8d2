#include "base/WholeFile.h"

#include <algorithm>

#include "base/ReadOnlyFile.h"

FileRead readFileStart(const std::string& path, std::size_t maxBytes) {
  FileRead out;
  const ReadOnlyOpen file = openRegularForReading(path);
  if (!file.ok()) {
    out.result = file.missing ? FileRead::Result::missing : FileRead::Result::cannotOpen;
    out.errorText = file.errorText;
    return out;
  }
  // Grown as read rather than sized at once: a cap of megabytes stays cheap
  // for a file of a few hundred bytes.
  char buffer[16384];
  while (out.bytes.size() < maxBytes) {
    const long n = readFromFile(file.fd, buffer, std::min(sizeof buffer, maxBytes - out.bytes.size()));
    if (n < 0) {
      out.result = FileRead::Result::readFailed;
      out.errorText = readErrorText();
      break;
    }
    if (n == 0) break;
    out.bytes.insert(out.bytes.end(), buffer, buffer + n);
  }
  closeReadOnly(file.fd);
  return out;
}

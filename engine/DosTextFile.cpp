#include "engine/DosTextFile.h"

#include "base/WholeFile.h"

namespace engine {

bool readTextFile(const std::string& path, FileText& out) {
  out = FileText{};
  // One byte past the limit tells a file that is longer from one that fits.
  FileRead read = readFileStart(path, FileText::kMaxBytes + 1);
  if (read.result == FileRead::Result::missing || read.result == FileRead::Result::cannotOpen) return false;
  out.cutShort = read.result == FileRead::Result::readFailed || read.bytes.size() > FileText::kMaxBytes;
  if (read.bytes.size() > FileText::kMaxBytes) read.bytes.resize(FileText::kMaxBytes);
  out.bytes.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

}  // namespace engine

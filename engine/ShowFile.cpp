// Sends a text or ANSI screen file line by line, as written on DOS: CR LF or
// LF ends a line and a byte 26 ends the file (what follows, such as a
// picture's description record, is not shown).
#include <string>
#include <string_view>

#include "engine/DosTextFile.h"
#include "engine/FindFile.h"
#include "engine/Output.h"
#include "engine/ShowFile.h"

namespace engine {

namespace {

void sendFileLine(std::string_view line) { sendText(std::string(line) + "\r\n"); }

}  // namespace

bool showFile(std::string_view fileName) {
  // Screen files come from sysops and art packs in any letter case.
  const std::string path = findPathNoCase(fileName);
  FileText file;
  // Only a regular file, and only its first FileText::kMaxBytes.
  if (path.empty() || !readTextFile(path, file)) return false;
  std::string_view text = file.bytes;
  const std::size_t eof = text.find('\x1a');
  const bool marked = eof != std::string_view::npos;
  if (marked) text = text.substr(0, eof);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (end == std::string_view::npos) {
      // The last line without its line end: as before, sent unless it is
      // the empty rest before the end mark.
      if (!(marked && line.empty())) sendFileLine(line);
      break;
    }
    sendFileLine(line);
    text.remove_prefix(end + 1);
  }
  return true;
}

}  // namespace engine

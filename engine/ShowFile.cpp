// Sends a text or ANSI screen file line by line, as written on DOS: CR LF or
// LF ends a line and a byte 26 ends the file (what follows, such as a
// picture's description record, is not shown).
#include <fstream>
#include <string>

#include "engine/Files.h"
#include "engine/FindFile.h"
#include "engine/Output.h"
#include "engine/ShowFile.h"

namespace {

void sendFileLine(std::string_view line) { sendText(std::string(line) + "\r\n"); }

}  // namespace

bool showFile(std::string_view fileName) {
  // Screen files come from sysops and art packs in any letter case.
  std::string path = findPathNoCase(fileName);
  if (path.empty() || dirExists(path)) return false;
  std::ifstream in{path, std::ios::binary};
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::size_t eof = line.find('\x1a');
    if (eof != std::string::npos) line.resize(eof);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (eof != std::string::npos) {
      if (!line.empty()) sendFileLine(line);
      return true;
    }
    sendFileLine(line);
  }
  return true;
}

/*
 * Keeps the drop-file formats in a table keyed by BBS type keyword, and reads the file of a chosen
 * format. It settles the name to look up, finds that name in the folder in any letter case, reads
 * the text and passes it to the format's parser. A failure comes back as a stop message rather
 * than as an exception.
 */
#include "engine/DropFile.h"

#include <vector>

#include "engine/DosTextFile.h"
#include "engine/DropFileParsers.h"
#include "engine/FindFile.h"

namespace engine {

namespace {

// Lookup takes the first exact keyword match. The two PCBOARD entries share one file name and
// differ only in their parser.
constexpr DropFileFormat kFormats[] = {
    {"DOORSYS", "door.sys", "DOOR.SYS", true, true, parseDoorSys},
    {"DOOR32", "door32.sys", "DOOR32.SYS", true, true, parseDoor32Sys},
    {"DORINFO", "dorinfo1.def", "DORINFO1.DEF", false, true, parseDorinfo},
    {"WWIV", "chain.txt", "CHAIN.TXT", false, false, parseChainTxt},
    {"TRIBBS", "tribbs.sys", "TRIBBS.SYS", false, false, parseTribbsSys},
    {"SPITFIRE", "sfdoors.dat", "SFDOORS.DAT", false, false, parseSfDoorsDat},
    {"PCBOARD12", "pcboard.sys", "PCBOARD.SYS", false, false, parsePcBoard12},
    {"PCBOARD14", "pcboard.sys", "PCBOARD.SYS", false, false, parsePcBoard14},
    {"BBSDEV", "bbsdev.drp", "BBSDEV.DRP", false, true, parseBbsDev},
};

// The DORINFO file of the node: the first of its names found in the folder.
std::string dorinfoNameFound(const DropFileWhere& where) {
  const std::vector<std::string> names = dorinfoNames(where.node);
  for (const std::string& candidate : names)
    if (!findFileNoCase(where.folder, candidate).empty()) return candidate;
  // When no name is found, the node's first spelling is kept, so the not-found message names that
  // spelling.
  return names.front();
}

}  // namespace

const DropFileFormat* dropFileFormat(std::string_view keyword) {
  for (const auto& f : kFormats)
    if (f.keyword == keyword) return &f;
  return nullptr;
}

bool isDropFileType(std::string_view keyword) { return dropFileFormat(keyword) != nullptr; }

std::string dropFileStopMessage(const DropFileFormat& format, std::string_view text) {
  std::string message = "\a\a\xFE";
  message += text;
  message += format.lfThenCr ? "\n\r" : "\r\n";
  return message;
}

DropFileRead readDropFileIn(const DropFileFormat& format, const DropFileWhere& where) {
  // The name looked up and shown in messages: the one /D gave, else the
  // format's own.
  std::string lookedUp(format.fileName), shown(format.shownName);
  // A /D name wins even for DORINFO, so the node's spellings are tried only when there is none.
  if (!where.namedFile.empty())
    lookedUp = shown = where.namedFile;
  else if (format.keyword == "DORINFO")
    lookedUp = shown = dorinfoNameFound(where);

  DropFileRead read;
  const std::string shownPath = where.folder + shown;
  const std::string path = findFileNoCase(where.folder, lookedUp);
  FileText file;
  if (path.empty()) {
    read.stop = dropFileStopMessage(format, " ERROR: " + shownPath + " not found!");
  } else if (!readTextFile(path, file)) {
    read.stop = dropFileStopMessage(format, " ERROR opening file:  " + shownPath + "!");
  } else {
    read.fields = format.parse(file.source());
    if (read.fields.unusableMinutes) read.fields.unusableMinutes = shown + " " + *read.fields.unusableMinutes;
    // Where checksReadError is false, the parsed fields are used despite the error; readError
    // stays set for the caller to see.
    if (read.fields.readError && format.checksReadError)
      read.stop = dropFileStopMessage(format, " ERROR: Could not read from file: " + shownPath);
  }
  return read;
}

}  // namespace engine

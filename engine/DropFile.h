#pragma once
// The drop-file formats by BBS type keyword, and the thin step that finds a
// drop file in its folder and reads it. What it says goes into the session
// at start-up (StartupApply.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DosText.h"
#include "engine/DropFileFields.h"

namespace engine {

struct DropFileFormat {
  std::string_view keyword;    // the BBS type in node.cfg
  std::string_view fileName;   // as looked up, in any letter case
  std::string_view shownName;  // as named in messages
  bool lfThenCr;               // messages end in LF CR (else CR LF)
  bool checksReadError;        // a read error ends the program
  DropFileFields (*parse)(SourceText text);
};

// The format of a BBS type keyword (exact, letter case included); nullptr
// for any other.
const DropFileFormat* dropFileFormat(std::string_view keyword);
// True for the eight BBS type keywords.
bool isDropFileType(std::string_view keyword);
// "\a\a\xFE" + text with the format's line end: a start-up stop.
std::string dropFileStopMessage(const DropFileFormat& format, std::string_view text);

// Where the drop file is: its folder (ending in the separator, or empty),
// the name /D gave (empty: the format's own), and the node, which names the
// DORINFO file.
struct DropFileWhere {
  std::string folder;
  std::string namedFile;
  std::uint16_t node = 0;
};

// The file found, read and parsed; or, in stop, the message that ends
// start-up (not found, not readable, a read error where the format checks).
struct DropFileRead {
  DropFileFields fields;
  std::string stop;
};
DropFileRead readDropFileIn(const DropFileFormat& format, const DropFileWhere& where);

}  // namespace engine

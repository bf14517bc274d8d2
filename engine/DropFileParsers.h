#pragma once
// One parser for each drop-file format: the file's text in, what it says
// out. They touch nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DosText.h"
#include "engine/DropFileFields.h"

namespace engine {

DropFileFields parseDoorSys(SourceText text);
DropFileFields parseDoor32Sys(SourceText text);
DropFileFields parseDorinfo(SourceText text);
DropFileFields parseChainTxt(SourceText text);
DropFileFields parseTribbsSys(SourceText text);
DropFileFields parseSfDoorsDat(SourceText text);
DropFileFields parsePcBoard12(SourceText text);
DropFileFields parsePcBoard14(SourceText text);
// BBSDEV.DRP, UTF-8: its texts come out in code page 437.
DropFileFields parseBbsDev(SourceText text);

// The DORINFO file names tried for a node, the first found being read.
std::vector<std::string> dorinfoNames(std::uint16_t node);

}  // namespace engine

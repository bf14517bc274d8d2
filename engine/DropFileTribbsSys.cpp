// TRIBBS.SYS: nineteen lines.
#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/TextHelpers.h"

namespace engine {

DropFileFields parseTribbsSys(SourceText text) {
  DropFileFields f;
  // Lines are counted from zero: line[1] is the second line, line[18] the nineteenth and last.
  const auto line = readDropLines(text, 19, f);
  splitName(line[1], f);
  f.userName = item(line[1], 30);
  takeSecurityLevel(line[3], f);
  // The sixth line is upper-cased first, so "y" or "Y" sets ansi; anything else clears it.
  f.ansi = upperCase(line[5]) == "Y";
  takeMinutesLeft(line[6], 7, f);
  f.location = item(line[8], 30);
  // local holds only when the thirteenth line is exactly "0"; any other text counts as a remote
  // caller.
  f.local = line[12] == "0";
  f.bbsName = item(line[16], 30);
  f.sysopName = item(line[17], 20);
  f.alias = item(line[18], 20);
  return f;
}

}  // namespace engine

// SFDOORS.DAT: thirty-two lines, the location last.
#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/TextHelpers.h"

namespace engine {

// Lines are counted from zero, so line[1] is the file's second line and line[31] its
// thirty-second; the name line feeds both splitName and userName.
DropFileFields parseSfDoorsDat(SourceText text) {
  DropFileFields f;
  const auto line = readDropLines(text, 32, f);
  splitName(line[1], f);
  f.userName = item(line[1], 30);
  f.local = line[4] == "0";
  takeMinutesLeft(line[6], 7, f);
  // The tenth line is upper-cased first, so "true" or "True" sets ansi; any other text, empty
  // included, leaves it false.
  f.ansi = upperCase(line[9]) == "TRUE";
  takeSecurityLevel(line[10], f);
  f.location = item(line[31], 30);
  return f;
}

}  // namespace engine

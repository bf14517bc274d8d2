// DOOR.SYS: 52 lines in its full form, 31 in the older one; only the lines
// up to the alias (36) are used, and missing lines read as empty.
#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/TextHelpers.h"

namespace engine {

DropFileFields parseDoorSys(SourceText text) {
  DropFileFields f;
  const auto line = readDropLines(text, 36, f);
  takePortCharacter(line[0], f);
  f.baudRate = strToIntOr(item(line[1], 10));
  f.node = toU16(strToIntOr(item(line[3], 3)));
  f.userName = item(line[9], 30);
  f.location = item(line[10], 30);
  takeSecurityLevel(line[14], f);
  takeMinutesLeft(line[18], 19, f);
  // "GR" ANSI graphics, "RIP" RIP graphics (with ANSI), "NG" or "7E" text.
  const std::string_view graphics = item(line[19], 10);
  if (graphics == "GR") f.ansi = true;
  if (upperCase(graphics) == "RIP") f.ansi = f.rip = true;
  // Line 35, the sysop's name.
  if (!line[34].empty()) f.sysopNameIfNone = item(line[34], 20);
  f.alias = item(line[35], 20);
  return f;
}

}  // namespace engine

// DOOR.SYS: 52 lines in its full form, 31 in the older one; only the lines
// up to the alias (36) are used, and missing lines read as empty.
#include "engine/DropFileFrame.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

void readDoorSys() {
  static constexpr DropFileFormat kFormat{"door.sys", "DOOR.SYS", true, true};
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 36);
  closeDropFile(kFormat, file);

  applyPortCharacter(line[0]);
  session().door.baudRate = strToIntOr(item(line[1], 10));
  session().door.node = toU16(strToIntOr(item(line[3], 3)));
  session().user.userName = item(line[9], 30);
  session().user.location = item(line[10], 30);
  setSecurityLevel(line[14]);
  setMinutesLeft(line[18]);
  // "GR" ANSI graphics, "RIP" RIP graphics (with ANSI), "NG" or "7E" text.
  const std::string_view graphics = item(line[19], 10);
  if (graphics == "GR") session().engine.ansi = true;
  if (upperCase(graphics) == "RIP") session().engine.ansi = session().engine.rip = true;
  // Line 35, the sysop's name, for a node with no node.cfg naming one.
  if ((session().door.sysopName.isBlank() || session().door.sysopName.view().empty()) && !line[34].empty())
    session().door.sysopName = item(line[34], 20);
  session().user.alias = item(line[35], 20);
}

// DORINFO1.DEF: twelve lines, the user's name in two.
#include "engine/DropFileFrame.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

void readDorinfo() {
  static constexpr DropFileFormat kFormat{"dorinfo1.def", "DORINFO1.DEF", false, true};
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 12);
  closeDropFile(kFormat, file);

  Session.door.bbsName = item(line[0], 30);
  applyPortCharacter(line[3]);
  Session.door.baudRate = strToIntOr(item(line[4], 10));
  Session.user.firstName = line[6];
  Session.user.lastName = line[7];
  Session.user.userName = line[6] + " " + line[7];
  Session.user.location = item(line[8], 30);
  if (strToIntLenient(item(line[9], 10)) > 0) Session.engine.ansi = true;
  setSecurityLevel(line[10]);
  setMinutesLeft(line[11]);
}

// TRIBBS.SYS: nineteen lines.
#include "engine/DropFileFrame.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

void readTribbsSys() {
  static constexpr DropFileFormat kFormat{"tribbs.sys", "TRIBBS.SYS", false, false};
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 19);
  closeDropFile(kFormat, file);

  splitName(line[1]);
  session().user.userName = item(line[1], 30);
  setSecurityLevel(line[3]);
  session().engine.ansi = upperCase(line[5]) == "Y";
  setMinutesLeft(line[6]);
  session().user.location = item(line[8], 30);
  session().engine.local = line[12] == "0";
  session().door.bbsName = item(line[16], 30);
  session().door.sysopName = item(line[17], 20);
  session().user.alias = item(line[18], 20);
}

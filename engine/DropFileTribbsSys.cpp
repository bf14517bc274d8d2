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
  Session.user.userName = item(line[1], 30);
  setSecurityLevel(line[3]);
  Session.engine.ansi = upperCase(line[5]) == "Y";
  setMinutesLeft(line[6]);
  Session.user.location = item(line[8], 30);
  Session.engine.local = line[12] == "0";
  Session.door.bbsName = item(line[16], 30);
  Session.door.sysopName = item(line[17], 20);
  Session.user.alias = item(line[18], 20);
}

// SFDOORS.DAT: thirty-two lines, the location last.
#include "engine/DropFileFrame.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

void readSfDoorsDat() {
  static constexpr DropFileFormat kFormat{"sfdoors.dat", "SFDOORS.DAT", false, false};
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 32);
  closeDropFile(kFormat, file);

  splitName(line[1]);
  session().user.userName = item(line[1], 30);
  session().engine.local = line[4] == "0";
  setMinutesLeft(line[6]);
  session().engine.ansi = upperCase(line[9]) == "TRUE";
  setSecurityLevel(line[10]);
  session().user.location = item(line[31], 30);
}

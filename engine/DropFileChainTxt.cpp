// CHAIN.TXT: the time left is given in seconds, as "2225.78".
#include <algorithm>

#include "engine/DropFileFrame.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

void readChainTxt() {
  static constexpr DropFileFormat kFormat{"chain.txt", "CHAIN.TXT", false, false};
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 23);
  closeDropFile(kFormat, file);

  session().user.alias = item(line[1], 20);
  splitName(line[2]);
  session().user.userName = item(line[2], 30);
  setSecurityLevel(line[10]);
  session().engine.ansi = line[13] == "1";
  session().engine.local = line[14] == "0";
  // The whole seconds are the leading number, with or without decimals after
  // them; a negative count is no time at all.
  std::int32_t seconds = std::max(strToIntLenient(line[15]), 0);
  session().door.minutesAllowed = toU16(seconds / 60);
  session().door.bbsName = item(line[21], 30);
  session().door.sysopName = item(line[22], 20);
}

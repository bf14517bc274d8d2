// DOOR32.SYS: line 1 is the comm type (0 local, 1 serial, 2 telnet) and line
// 2 the descriptor the BBS left open for the door.
#include "engine/DropFileFrame.h"
#include "engine/OpenDescriptor.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

void readDoor32Sys() {
  static constexpr DropFileFormat kFormat{"door32.sys", "DOOR32.SYS", true, true};
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 11);
  closeDropFile(kFormat, file);

  const std::string_view commType = item(line[0], 3);
  if (commType == "0") Session.engine.local = true;
  if (commType == "2") Session.engine.telnet = true;
  // A handle given with /H wins over the file's.
  if (commHandle == 0) {
    commHandle = strToIntOr(item(line[1], 10));
    Session.door.commPort = toU16(commHandle);
  }
  Session.door.baudRate = strToIntOr(item(line[2], 10));
  Session.door.bbsName = item(line[3], 30);
  Session.user.userName = item(line[5], 30);
  Session.user.alias = item(line[6], 20);
  setSecurityLevel(line[7]);
  setMinutesLeft(line[8]);
  int emulation = strToIntLenient(item(line[9], 10));
  // 0 plain text, 1 ANSI, 2 AVATAR, 3 RIP, 4 the best the BBS has. Every
  // graphic terminal also shows ANSI; "best" is taken as ANSI and AVATAR but
  // not RIP, which a terminal without it shows as garbage.
  if (emulation >= 1 && emulation <= 4) Session.engine.ansi = true;
  if (emulation == 2 || emulation == 4) Session.engine.avatar = true;
  if (emulation == 3) Session.engine.rip = true;
  Session.door.node = toU16(strToIntOr(item(line[10], 3)));

  // A remote session needs the connection the BBS handed over; without it
  // the door would run blind and the caller would see nothing.
  if (!Session.engine.local && !Session.engine.stdio && Session.engine.connectPort == 0 &&
      !descriptorIsOpen(commHandle))
    dropFileStop(kFormat, " ERROR: " + Session.door.dropPath.str() + "DOOR32.SYS gives no open connection handle (" +
                              intToStr(commHandle) + ")!");
}

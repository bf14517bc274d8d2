// DOOR32.SYS: line 1 is the comm type (0 local, 1 serial, 2 telnet) and line
// 2 the descriptor the BBS left open for the door. What the pair means is
// decided at start-up, with the command line (see Door32Line.h).
#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/TextHelpers.h"

namespace engine {

DropFileFields parseDoor32Sys(SourceText text) {
  DropFileFields f;
  const auto line = readDropLines(text, 11, f);
  f.commType = item(line[0], 3);
  f.handle = item(line[1], 10);
  f.baudRate = strToIntOr(item(line[2], 10));
  f.bbsName = item(line[3], 30);
  f.userName = item(line[5], 30);
  f.alias = item(line[6], 20);
  takeSecurityLevel(line[7], f);
  takeMinutesLeft(line[8], 9, f);
  int emulation = strToIntLenient(item(line[9], 10));
  // 0 plain text, 1 ANSI, 2 AVATAR, 3 RIP, 4 the best the BBS has. Every
  // graphic terminal also shows ANSI; "best" is taken as ANSI and AVATAR but
  // not RIP, which a terminal without it shows as garbage.
  if (emulation >= 1 && emulation <= 4) f.ansi = true;
  if (emulation == 2 || emulation == 4) f.avatar = true;
  if (emulation == 3) f.rip = true;
  f.node = toU16(strToIntOr(item(line[10], 3)));
  return f;
}

}  // namespace engine

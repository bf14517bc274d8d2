// DOOR32.SYS: line 1 is the comm type (0 local, 1 serial, 2 telnet) and line
// 2 the descriptor the BBS left open for the door. BBSes fill the pair in
// their own ways; what each pair means is decided in door32Line below.
#include "engine/CallerLine.h"
#include "engine/DropFileFrame.h"
#include "engine/OpenDescriptor.h"
#include "engine/Session.h"
#include "engine/SocketDescriptor.h"
#include "engine/TextHelpers.h"

namespace {

constexpr DropFileFormat kFormat{"door32.sys", "DOOR32.SYS", true, true};

// Lines 1 and 2 when the command line named no line. The pairs seen:
//   0 / -1      Synchronet's standard I/O doors: the caller is on stdin/stdout
//   0 / socket  WWIV on Linux writes 0 for every caller, with the live socket
//   0 / other   a local session
//   1 / n       a serial line on descriptor n
//   2 / 0       Mystic on Linux: the caller is on the door's stdin/stdout
//   2 / -1      ENiGMA: no handle at all; /I or /P must say how (see below)
//   2 / n       a telnet socket on descriptor n (Synchronet, WWIV, Mystic)
void door32Line(std::string_view commType, std::string_view handle) {
  EngineState& engine = session().engine;
  const bool none = handle == "-1";
  if (commType == "0") {
    if (none)
      engine.stdio = true;
    else if (lineHandle() > 2 && descriptorIsStreamSocket(lineHandle()))
      engine.telnet = true;
    else
      engine.local = true;
    return;
  }
  if (commType == "1") engine.serialLine = true;
  if (commType != "2") return;
  if (handle == "0") {
    engine.stdio = true;
    return;
  }
  engine.telnet = true;
  if (none)
    dropFileStop(kFormat, " ERROR: " + session().door.dropPath.str() +
                              "DOOR32.SYS gives no open connection handle (-1): add /I (standard I/O) or "
                              "/P<port> (the BBS's port to connect to) to the door's command line!");
}

}  // namespace

void readDoor32Sys() {
  DosTextFile file;
  openDropFile(kFormat, file);
  const auto line = readDropLines(file, 11);
  closeDropFile(kFormat, file);

  const std::string_view commType = item(line[0], 3);
  const bool lineNamed = callerLineOnCommandLine();
  // A handle given with /H wins over the file's.
  if (lineHandle() == 0) {
    lineHandle() = strToIntOr(item(line[1], 10));
    session().door.commPort = toU16(lineHandle());
  }
  if (lineNamed) {
    // Line 1 still tells a socket from a serial line for a /H handle.
    if (commType == "1") session().engine.serialLine = true;
    if (commType == "2") session().engine.telnet = true;
  } else {
    door32Line(commType, item(line[1], 10));
  }
  session().door.baudRate = strToIntOr(item(line[2], 10));
  session().door.bbsName = item(line[3], 30);
  session().user.userName = item(line[5], 30);
  session().user.alias = item(line[6], 20);
  setSecurityLevel(line[7]);
  setMinutesLeft(line[8]);
  int emulation = strToIntLenient(item(line[9], 10));
  // 0 plain text, 1 ANSI, 2 AVATAR, 3 RIP, 4 the best the BBS has. Every
  // graphic terminal also shows ANSI; "best" is taken as ANSI and AVATAR but
  // not RIP, which a terminal without it shows as garbage.
  if (emulation >= 1 && emulation <= 4) session().engine.ansi = true;
  if (emulation == 2 || emulation == 4) session().engine.avatar = true;
  if (emulation == 3) session().engine.rip = true;
  session().door.node = toU16(strToIntOr(item(line[10], 3)));

  // A remote session needs the connection the BBS handed over; without it
  // the door would run blind and the caller would see nothing. A handle
  // from /H is checked when the line opens.
  if (!lineNamed && !session().engine.local && !session().engine.stdio && !descriptorIsOpen(lineHandle()))
    dropFileStop(kFormat, " ERROR: " + session().door.dropPath.str() + "DOOR32.SYS gives no open connection handle (" +
                              intToStr(lineHandle()) + ")!");
}

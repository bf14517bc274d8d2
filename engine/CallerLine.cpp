#include "engine/CallerLine.h"

#include "engine/OpenDescriptor.h"
#include "engine/Session.h"
#include "engine/SocketDescriptor.h"
#include "engine/TextHelpers.h"

bool callerLineOnCommandLine() {
  const EngineState& engine = session().engine;
  // Every switch that names the caller's line belongs here, and nowhere else.
  return engine.stdio || engine.connectPort != 0 || lineHandle() != 0;
}

void letCommandLineNameTheLine() { session().engine.local = false; }

namespace {

// Lines 1 and 2 when the command line named no line. The pairs seen:
//   0 / -1      Synchronet's standard I/O doors: the caller is on stdin/stdout
//   0 / socket  WWIV on Linux writes 0 for every caller, with the live socket
//   0 / other   a local session
//   1 / n       a serial line on descriptor n
//   2 / 0       Mystic on Linux: the caller is on the door's stdin/stdout
//   2 / -1      ENiGMA: no handle at all; /I or /P must say how (see below)
//   2 / n       a telnet socket on descriptor n (Synchronet, WWIV, Mystic)
std::string door32Line(std::string_view commType, std::string_view handle) {
  EngineState& engine = session().engine;
  const bool none = handle == "-1";
  if (commType == "0") {
    if (none)
      engine.stdio = true;
    else if (lineHandle() > 2 && descriptorIsStreamSocket(lineHandle()))
      engine.telnet = true;
    else
      engine.local = true;
    return {};
  }
  if (commType == "1") engine.serialLine = true;
  if (commType != "2") return {};
  if (handle == "0") {
    engine.stdio = true;
    return {};
  }
  engine.telnet = true;
  if (!none) return {};
  return " ERROR: " + session().door.dropPath.str() +
         "DOOR32.SYS gives no open connection handle (-1): add /I (standard I/O) or "
         "/P<port> (the BBS's port to connect to) to the door's command line!";
}

}  // namespace

std::string takeDoor32Line(std::string_view commType, std::string_view handle, bool lineNamed) {
  // A handle given with /H wins over the file's.
  if (lineHandle() == 0) {
    lineHandle() = strToIntOr(handle);
    session().door.commPort = lineHandle() > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(lineHandle());
  }
  if (!lineNamed) return door32Line(commType, handle);
  // Line 1 still tells a socket from a serial line for a /H handle.
  if (commType == "1") session().engine.serialLine = true;
  if (commType == "2") session().engine.telnet = true;
  return {};
}

std::string door32HandleProblem(bool lineNamed) {
  // Without the connection the door would run blind and the caller would
  // see nothing. A handle from /H is checked when the line opens.
  const EngineState& engine = session().engine;
  if (lineNamed || engine.local || engine.stdio || descriptorIsOpen(lineHandle())) return {};
  return " ERROR: " + session().door.dropPath.str() + "DOOR32.SYS gives no open connection handle (" +
         intToStr(lineHandle()) + ")!";
}

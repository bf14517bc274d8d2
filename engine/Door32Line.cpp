#include "engine/Door32Line.h"

#include "engine/TextHelpers.h"

namespace engine {

namespace {

// Lines 1 and 2 when the command line named no line. The pairs seen:
//   0 / -1      Synchronet's standard I/O doors: the caller is on stdin/stdout
//   0 / socket  WWIV on Linux writes 0 for every caller, with the live socket
//   0 / other   a local session
//   1 / n       a serial line on descriptor n
//   2 / 0       Mystic on Linux: the caller is on the door's stdin/stdout
//   2 / -1      ENiGMA: no handle at all; /I or /P must say how (see below)
//   2 / n       a telnet socket on descriptor n (Synchronet, WWIV, Mystic)
std::string door32Line(StartPlan& plan, std::string_view commType, std::string_view handle, StartSources& sources) {
  const bool none = handle == "-1";
  if (commType == "0") {
    const std::int32_t fd = plan.record.line.handle;
    if (none)
      nameLineKind(plan, CallerLineKind::Stdio);
    else if (fd > 2 && sources.descriptorIsStreamSocket(fd))
      nameLineKind(plan, CallerLineKind::Telnet);
    else
      nameLineKind(plan, CallerLineKind::Local);
    return {};
  }
  if (commType == "1") plan.record.engine.serialLine = true;
  if (commType != "2") return {};
  if (handle == "0") {
    nameLineKind(plan, CallerLineKind::Stdio);
    return {};
  }
  nameLineKind(plan, CallerLineKind::Telnet);
  if (!none) return {};
  return " ERROR: " + plan.record.door.dropPath.str() +
         "DOOR32.SYS gives no open connection handle (-1): add /I (standard I/O) or "
         "/P<port> (the BBS's port to connect to) to the door's command line!";
}

}  // namespace

std::string takeDoor32Line(StartPlan& plan, std::string_view commType, std::string_view handle,
                           StartSources& sources) {
  CallerLine& line = plan.record.line;
  // A handle given with /H wins over the file's.
  if (line.handle == 0) {
    line.handle = strToIntOr(handle);
    plan.record.door.commPort = line.handle > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(line.handle);
  }
  if (!line.namedOnCommandLine) return door32Line(plan, commType, handle, sources);
  // Line 1 still tells a socket from a serial line for a /H handle.
  if (commType == "1") plan.record.engine.serialLine = true;
  if (commType == "2") nameLineKind(plan, CallerLineKind::Telnet);
  return {};
}

std::string door32HandleProblem(const StartPlan& plan, StartSources& sources) {
  // Without the connection the door would run blind and the caller would
  // see nothing. A handle from /H is checked when the line opens.
  const CallerLine& line = plan.record.line;
  if (line.namedOnCommandLine || isLocal(line) || line.kind == CallerLineKind::Stdio ||
      sources.descriptorIsOpen(line.handle))
    return {};
  return " ERROR: " + plan.record.door.dropPath.str() + "DOOR32.SYS gives no open connection handle (" +
         intToStr(line.handle) + ")!";
}

}  // namespace engine

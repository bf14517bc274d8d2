#include "engine/BbsDevStart.h"

namespace engine {

namespace {

// A descriptor as line 3 writes it: digits only.
bool descriptorText(const std::string& text, std::int32_t& fd) {
  // At most nine digits keeps fd within int32: 999999999 fits, while a tenth digit could overflow.
  if (text.empty() || text.size() > 9) return false;
  fd = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    fd = fd * 10 + (c - '0');
  }
  return true;
}

std::string takeLine(StartPlan& plan, const BbsDevFields& f, StartSources& sources) {
  const bool none = f.commType == "local" || f.commType == "stdio";
  if (none) {
    if (!f.commParam.empty()) return "line 3 (communication parameter) must be empty for " + f.commType;
    nameLineKind(plan, f.commType == "local" ? CallerLineKind::Local : CallerLineKind::Stdio);
    return {};
  }
  if (f.commType != "socket" && f.commType != "serial")
    return "line 2 (communication type) is '" + f.commType.substr(0, 20) +
           "': the door takes local, stdio, socket or serial, or /H, /I or /P on its command line";
  std::int32_t fd = 0;
  if (!descriptorText(f.commParam, fd))
    return "line 3 (communication parameter) is '" + f.commParam.substr(0, 20) + "', not a descriptor";
  plan.record.line.handle = fd;
  // commPort is 16 bits, so a descriptor such as 70000 is stored as 0xFFFF while the line's handle
  // keeps the full value.
  plan.record.door.commPort = fd > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(fd);
  if (f.commType == "socket")
    nameLineKind(plan, CallerLineKind::Telnet);
  else
    plan.record.engine.serialLine = true;
  // Without it the door would run blind and the caller would see nothing.
  if (!sources.descriptorIsOpen(fd)) return "line 3 (communication parameter): descriptor " + f.commParam + " is not open";
  return {};
}

}  // namespace

std::string takeBbsDevFields(StartPlan& plan, const BbsDevFields& f, StartSources& sources) {
  if (!plan.record.line.namedOnCommandLine) {
    const std::string stop = takeLine(plan, f, sources);
    if (!stop.empty()) return stop;
  }
  EngineState& engine = plan.record.engine;
  engine.terminalColumns = f.columns;
  engine.terminalRows = f.rows;
  // No time of logoff: no limit, so the door's own longest visit (or /Z).
  plan.record.door.minutesAllowed = f.logoff ? minutesUntil(*f.logoff, sources.now()) : 0xFFFF;
  // Only ever turns UTF-8 on, so a setting already made elsewhere is not cleared.
  if (f.utf8) engine.utf8 = true;
  return {};
}

}  // namespace engine

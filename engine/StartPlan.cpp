#include "engine/StartPlan.h"

namespace engine {

void stopStart(StartPlan& plan, std::string message) { plan.stop = StartStop{std::move(message), 0, false}; }

CallerLineKind callerLineKindOf(const EngineState& engine) {
  if (engine.local) return CallerLineKind::Local;
  if (engine.connectPort != 0) return CallerLineKind::ConnectBack;
  if (engine.stdio) return CallerLineKind::Stdio;
  if (engine.telnet) return engine.rawSocket ? CallerLineKind::RawSocket : CallerLineKind::Telnet;
  return CallerLineKind::Serial;
}

}  // namespace engine

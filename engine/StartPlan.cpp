/*
 * Records a start-up stop, and ranks caller line kinds so that the strongest one named wins.
 */
#include "engine/StartPlan.h"

namespace engine {

void stopStart(StartPlan& plan, std::string message) { plan.stop = StartStop{std::move(message), 0, false}; }

namespace {
int precedence(CallerLineKind kind) {
  switch (kind) {
    case CallerLineKind::Serial: return 0;
    case CallerLineKind::Telnet: return 1;
    case CallerLineKind::RawSocket: return 2;
    case CallerLineKind::Stdio: return 3;
    case CallerLineKind::ConnectBack: return 4;
    case CallerLineKind::Local: return 5;
  }
  // Reached only for a value outside the enum, which ranks with Serial.
  return 0;
}
}  // namespace

void nameLineKind(StartPlan& plan, CallerLineKind kind) {
  CallerLine& line = plan.record.line;
  // Strictly greater: Telnet (1) followed by Serial (0) stays Telnet, and a kind named twice
  // changes nothing.
  if (precedence(kind) > precedence(line.kind)) line.kind = kind;
}

}  // namespace engine

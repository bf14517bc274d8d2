/*
 * Shows the caller which file is being waited for, but only when a name is given, then sleeps for
 * the given number of milliseconds.
 */
#include "game/BusyFlagWait.h"

#include <string>

#include "engine/Output.h"
#include "engine/SessionLoop.h"
#include "gamefiles/GamePaths.h"

namespace gallop {

void waitForBusyFlag(std::string_view waitingFor, int ms) {
  if (!waitingFor.empty()) {
    engine::newLine();
    engine::sendColorLine("^\\04Waiting to access " + shownFileName(waitingFor));
  }
  engine::sleepMs(ms);
}

}  // namespace gallop

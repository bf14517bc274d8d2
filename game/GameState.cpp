/*
 * Connects the file layer's busy-flag wait and date source to the door's screen and clock.
 */
#include "game/GameState.h"

#include "engine/TextHelpers.h"
#include "game/BusyFlagWait.h"

namespace gallop {

GameState::GameState() {
  files.busy.wait = waitForBusyFlag;
  files.today = engine::dateString;
}

}  // namespace gallop

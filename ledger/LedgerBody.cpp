#include "ledger/LedgerBody.h"

#include <chrono>

#include "kit/KeyboardInput.h"
#include "ledger/DoorState.h"
#include "ledger/MainMenu.h"
#include "ledger/StartUp.h"

namespace ledger {

namespace {

// The code of a caller turned away at start-up for want of ANSI.
constexpr int kRefusedExitCode = 1;

}  // namespace

int runLedger() {
  DoorState state;
  // A change waiting for another node's lock is a change not yet made: a
  // hang-up ends the wait, and the session with it, leaving the book as it was.
  state.folder.rest = [](std::chrono::milliseconds ms) {
    return kit::restUnlessCallerGone(static_cast<int>(ms.count()));
  };
  return playLedger(state);
}

int playLedger(DoorState& state) {
  if (!startLedger(state)) return kRefusedExitCode;
  return runMainMenu(state);
}

}  // namespace ledger

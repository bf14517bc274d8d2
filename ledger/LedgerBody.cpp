#include "ledger/LedgerBody.h"

#include "ledger/DoorState.h"
#include "ledger/MainMenu.h"
#include "ledger/StartUp.h"

namespace ledger {

void runLedger() {
  DoorState state;
  startLedger(state);
  runMainMenu(state);
}

}  // namespace ledger

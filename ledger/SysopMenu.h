#pragma once
// The sysop's upkeep of the guest book: questions, guests' entries, names
// and deletions.
#include "ledger/DoorState.h"

namespace ledger {

// Until the sysop presses Q.
void sysopMenu(DoorState& state);

}  // namespace ledger

#pragma once
// One guest's whole entry on one screen.
#include "ledger/DoorState.h"

namespace ledger {

// Guest n, or with n 0 the guest the caller picks from the list.
void viewGuest(DoorState& state, int n = 0);

}  // namespace ledger

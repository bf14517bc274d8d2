#pragma once
// The search menu: guests by name, by the answer to one question, or by any
// answer.
#include "ledger/DoorState.h"

namespace ledger {

// Until the caller presses Q.
void searchMenu(DoorState& state);

}  // namespace ledger

#pragma once
// Choosing a guest from the numbered list, three columns of twenty a page.
#include "ledger/DoorState.h"

namespace ledger {

// The number typed; 0 when nothing usable was typed.
int pickGuest(DoorState& state);

}  // namespace ledger

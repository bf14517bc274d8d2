#pragma once
// A caller signs the guest book: a guest number, then the questionnaire.
#include "ledger/DoorState.h"

namespace ledger {

void registerCaller(DoorState& state);

}  // namespace ledger

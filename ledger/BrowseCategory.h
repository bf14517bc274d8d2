#pragma once
// Every guest's answer to one question, seven guests a page.
#include "ledger/DoorState.h"

namespace ledger {

void browseCategory(DoorState& state);

}  // namespace ledger

#pragma once
// Changing a guest's answers item by item.
#include "ledger/DoorState.h"

namespace ledger {

// The caller's own entry, found by their guest name; saved when an answer
// changed.
void editOwnEntry(DoorState& state);
// The item screen over record until ENTER (or anything not an item) at the
// item prompt; true when an answer now differs from what it was.
bool editAnswers(const DoorState& state, GuestRecord& record);

}  // namespace ledger

#pragma once
// The main menu, from which the caller reaches every part of the guest book.
#include "ledger/DoorState.h"

namespace ledger {

// One pass: the menu drawn with fresh counts, one key, its action.
void mainMenuPass(DoorState& state);
// Passes until the caller quits (the session then ends with code 0).
[[noreturn]] void runMainMenu(DoorState& state);

}  // namespace ledger

#pragma once
// The main menu, from which the caller reaches every part of the guest book.
#include "ledger/DoorState.h"

namespace ledger {

// One pass: the menu drawn with fresh counts, one key, its action. False
// once the caller quit (the farewell is shown).
bool mainMenuPass(DoorState& state);
// Passes until the caller quits; returns the exit code (0).
int runMainMenu(DoorState& state);

}  // namespace ledger

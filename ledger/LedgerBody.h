#pragma once
// The guest book's whole run inside the kit's session.
#include "ledger/DoorState.h"

namespace ledger {

// The run on a state of its own, a hang-up ending lock waits; returns the
// exit code.
int runLedger();
// Start-up, then the main menu until the caller quits; returns the exit
// code (1: turned away for want of ANSI).
int playLedger(DoorState& state);

}  // namespace ledger

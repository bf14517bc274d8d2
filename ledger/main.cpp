/*
 * Starts the door through kit::startDoor and returns its exit code.
 */
#include "kit/DoorStart.h"
#include "ledger/LedgerBody.h"
#include "ledger/LedgerIdentity.h"

int main(int argc, char** argv) { return kit::startDoor(ledger::kLedgerIdentity, argc, argv, ledger::runLedger); }

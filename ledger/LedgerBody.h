#pragma once
// The guest book's whole run inside the kit's session.
namespace ledger {

// Start-up, then the main menu until the caller quits.
void runLedger();

}  // namespace ledger

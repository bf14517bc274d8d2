#pragma once
// The instructions screen: vlhelp.ans, or the door's own text without it.
namespace ledger {

void showInstructions();

}  // namespace ledger

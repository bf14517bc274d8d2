#pragma once
// The door's start-up once the kit has opened the session: the ANSI check,
// the sysop file, the title, the questions and the index, and who the
// caller is in the book.
#include <string>

#include "ledger/DoorState.h"

namespace ledger {

void startLedger(DoorState& state);

// The warning the sysop gets when sysop.cfg's name mode gives callers no
// guest name; empty when the mode is "A" or "R".
std::string nameModeWarning(char nameMode);

}  // namespace ledger

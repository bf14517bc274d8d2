#pragma once
// The door's start-up once the kit has opened the session: the ANSI check,
// the sysop file, the title, the questions and the index, and who the
// caller is in the book.
#include <string>

#include "ledger/DoorState.h"

namespace ledger {

// False when the caller was turned away (no ANSI): the door ends with code 1.
bool startLedger(DoorState& state);

// The warning the sysop gets when sysop.cfg gives callers no guest name (a
// name mode other than "A" or "R") or every caller the sysop menu (a sysop
// level of 0 or below); empty when neither holds.
std::string sysopConfigWarning(const SysopConfig& config);

// Why a caller may not sign or edit under guestName, in one line; empty
// when they may. mayBeCut: the name filled its drop-file field.
std::string guestNameRefusal(const std::string& guestName, bool mayBeCut);

}  // namespace ledger

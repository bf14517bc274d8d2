#pragma once
// The sysop changes the questions and their headings.
#include "ledger/DoorState.h"

namespace ledger {

// Until the sysop types a number that is not a question (or question 2).
void editQuestions(DoorState& state);

}  // namespace ledger

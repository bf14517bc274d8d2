#pragma once
// Telling the caller (and the sysop's screen) that a guest-book file failed.
// The door goes on with what it has in memory.
#include "guestbook/GuestBook.h"

namespace ledger {

// Writes the message for a failed status, and waits for a key where the
// caller has to take note before the screen changes. Nothing for success.
void showFileError(const LedgerStatus& status);

}  // namespace ledger

/*
 * Returns false at once when the caller has a name that was not refused. Otherwise it says which
 * case applies, waits for a key and returns true.
 */
#include "ledger/NoGuestName.h"

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"

namespace ledger {

bool refuseUnsignable(const DoorState& state) {
  if (!state.guestName.empty() && state.nameRefused.empty()) return false;
  kit::setColor(11, 0);
  if (state.guestName.empty())
    kit::write("\n\r\n\r\n\r  The BBS gave no name for you here: you may read the book, not sign or edit it.\n\r");
  else
    kit::printf("\n\r\n\r\n\r  %s\n\r", state.nameRefused);
  kit::setCursor(1, 23);
  kit::getKey();
  return true;
}

}  // namespace ledger

#include "ledger/NoGuestName.h"

#include "kit/KeyboardInput.h"
#include "kit/ScreenOutput.h"

namespace ledger {

void explainNoGuestName() {
  kit::setColor(11, 0);
  kit::write("\n\r\n\r\n\r  The BBS gave no name for you here: you may read the book, not sign or edit it.\n\r");
  kit::setCursor(23, 1);
  kit::getKey();
}

}  // namespace ledger

#include "ledger/DoorState.h"

namespace ledger {

void refreshBook(DoorState& state) {
  // Silent: start-up already told of a missing or damaged index, and the
  // changes report their own failures.
  refreshIndex(state.folder, state.index);
  state.ownNumber = state.guestName.empty() || !state.nameRefused.empty() ? 0 : findOwnNumber(state.index, state.guestName);
}

}  // namespace ledger

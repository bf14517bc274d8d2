#pragma once
// What a caller without a usable guest name is told when they try to sign.
#include "ledger/DoorState.h"

namespace ledger {

// True, after one plain line and a key, when the caller may read the book
// but not sign or edit it: the BBS gave no name, or the name was refused
// (state.nameRefused says why).
bool refuseUnsignable(const DoorState& state);

}  // namespace ledger

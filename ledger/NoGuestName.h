#pragma once
// What a caller without a guest name is told when they try to sign.
namespace ledger {

// One plain line and a key: the caller may read the book but not sign it.
void explainNoGuestName();

}  // namespace ledger

#pragma once
// What the guest book holds for one caller's whole run: the sysop's
// settings, the questions, this node's copy of the index, and who the caller
// is in the book. Passed to every screen, so a test builds a fresh one.
#include <string>

#include "guestbook/GuestBook.h"

namespace ledger {

struct DoorState {
  LedgerFolder folder{"."};
  SysopConfig sysop;
  QuestionBlock questions;
  // vl.que as last read or written: the question editor saves what differs
  // from it, so a heading kept in memory goes out with the next question.
  QuestionBlock questionsAsLoaded;
  GuestIndex index;
  // Chosen by the sysop file's name mode; empty when it gives none.
  std::string guestName;
  // Why the caller may not sign or edit under guestName, in one line; empty
  // when they may.
  std::string nameRefused;
  int ownNumber = 0;
};

// Reads the index again, so counts and lists show guests who registered on
// other nodes, and finds the caller's own number in it. A failure is shown
// and the copy in memory kept.
void refreshBook(DoorState& state);

}  // namespace ledger

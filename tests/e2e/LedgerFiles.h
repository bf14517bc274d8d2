#pragma once
// The guest book's files as a sysop sets them up and as another node reads
// them.
#include <filesystem>
#include <string>

#include "guestbook/GuestRecords.h"

namespace e2e {

// sysop.cfg (name mode A, sysop level 200) and a vl.que whose question k
// reads "Question number k", heading "Topic k".
void writeLedgerSetup(const std::filesystem::path& door);
std::string questionText(int k);
// Whole files; a missing, short or malformed one fails the test.
ledger::GuestIndex readGuestIndex(const std::filesystem::path& door);
ledger::GuestRecord readGuestRecord(const std::filesystem::path& door, int n);

}  // namespace e2e

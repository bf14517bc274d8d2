#pragma once
// A caller's visit of each door through door-launcher --bbs, step by step as
// the caller sees it, and the door's files afterwards.
#include <filesystem>
#include <string>

#include "DoorHarness.h"

namespace e2e {

// The guest book: sign it as Remote Rider, then view the entry by number.
void ledgerVisit(Caller& caller, const std::string& enter);
// The guest book holds that entry, and guests entries in all.
void checkLedgerFiles(const fs::path& door, int guests = 1);
// The game: one bet, one race, back to the BBS.
void gallopVisit(Caller& caller, const std::string& enter);
// Remote Rider's record holds races races today; no busy flag is left.
void checkGallopFiles(const fs::path& door, int races = 1);

// The door's switches as its /? lists them.
bool doorKnowsSwitch(const fs::path& door, char letter);

}  // namespace e2e

#pragma once
// The top ten by bankroll, rebuilt from the player file.
#include <string_view>

#include "gamefiles/FileStatus.h"
#include "gamefiles/GameData.h"
#include "gamefiles/GameRecords.h"

namespace gallop {

// Rebuilds state.topTen from every player record and writes
// "data/HighScor.Dat"; a failure leaves state.topTen as it was.
FileStatus rebuildTopTen(GameData& state);
// Puts one caller into the table: the first slot from the top whose score is
// at most bankroll takes it and the slots below move down one (the tenth
// falls out); nothing happens when no slot qualifies. So a later caller with
// the same bankroll ranks above an earlier one.
void insertIntoTopTen(TopTenRecord& table, std::string_view name, double bankroll);
FileResult<TopTenRecord> topTenOfPlayerFile(GameFiles& files);

}  // namespace gallop

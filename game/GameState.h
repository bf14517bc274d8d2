#pragma once
// The game's records held for the whole session.
#include <cstdint>

#include "game/GameRecords.h"

extern PlayerRecord currentPlayer;  // the caller's record
extern StatsRecord gameSettings;    // settings and the daily high
extern TopTenRecord topTen;
extern ChampsRecord champs;
// Whole records in the player file when it was last looked at.
extern std::int32_t playerCount;

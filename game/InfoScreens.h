#pragma once
// The single screens hanging off the menus; each ends with a wait for a key.

#include "gamefiles/GameRecords.h"

namespace gallop {

void showTodaysHigh(const StatsRecord& settings);
void showYourInfo(const PlayerRecord& player);
void showInstructions(const StatsRecord& settings);

}  // namespace gallop

#pragma once
// What one node holds of the game's files between calls: the records it has
// loaded, who plays, and the busy flag's side of this process.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamefiles/BusyFlag.h"
#include "gamefiles/GameRecords.h"

namespace gallop {

struct GameFiles {
  BusyFlag busy;
  // The player file is read through this block on every scan; fresh memory
  // for each scan would cost a page fault per page.
  std::vector<std::uint8_t> playerScanBlock;
  // Today as MM/DD/YY, for the files made new; the program's clock decides.
  std::function<std::string()> today;
};

struct GameData {
  GameFiles files;
  // The caller as the BBS named them: looked for in the player file, and the
  // minutes a new record starts with.
  std::string callerName;
  std::int32_t callerMinutes = 0;
  PlayerRecord player;   // the caller's record
  StatsRecord settings;  // settings and the daily high
  TopTenRecord topTen;
  ChampsRecord champs;
};

}  // namespace gallop

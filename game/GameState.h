#pragma once
// Everything the game holds for one caller's session. Made by the program's
// body and passed to every screen and file call that needs it, so a test
// builds a fresh one.
#include <cstdint>
#include <vector>

#include "game/BusyFlag.h"
#include "game/GameRecords.h"

namespace gallop {

// What this process keeps between calls on the game's files.
struct GameFiles {
  BusyFlag busy;
  // The player file is read through this block on every scan; fresh memory
  // for each scan would cost a page fault per page.
  std::vector<std::uint8_t> playerScanBlock;
};

struct GameState {
  GameFiles files;
  PlayerRecord player;   // the caller's record
  StatsRecord settings;  // settings and the daily high
  TopTenRecord topTen;
  ChampsRecord champs;
  // True while the caller may go on; cleared by the ANSI refusal and by the
  // session-end check.
  bool continuePlaying = false;
  // The caller's security level reaches the settings' sysop level; decides
  // whether the main menu offers the sysop menu.
  bool sysopAccess = false;
};

}  // namespace gallop

#pragma once
// Everything the game holds for one caller's session. Made by the program's
// body and passed to every screen and file call that needs it, so a test
// builds a fresh one.
#include "game/GameFiles.h"
#include "game/GameRecords.h"

namespace gallop {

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

#pragma once
// Everything the game holds for one caller's session. Made by the program's
// body and passed to every screen and file call that needs it, so a test
// builds a fresh one.
#include "gamefiles/GameData.h"

namespace gallop {

struct GameState : GameData {
  // Waits for the busy flag on the caller's screen and dates new files by
  // the door's clock.
  GameState();
  // True while the caller may go on; cleared by the ANSI refusal and by the
  // session-end check.
  bool continuePlaying = false;
  // The caller's security level reaches the settings' sysop level; decides
  // whether the main menu offers the sysop menu.
  bool sysopAccess = false;
};

}  // namespace gallop

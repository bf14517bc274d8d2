#pragma once
// The main menu before racing and the short menu after it.

#include "game/GameState.h"

namespace gallop {

// Loops until the caller plays (then races) or quits.
void mainMenu(GameState& state);
// Loops until the caller quits; saves the caller's record on leaving.
void postGameMenu(GameState& state);

}  // namespace gallop

#pragma once
// The main menu before racing and the short menu after it.

#include "game/GameState.h"

namespace gallop {

// Loops until the caller plays (then races) or quits; after racing,
// state.continuePlaying tells whether the caller was sent away for the day.
void mainMenu(GameState& state);
// Loops until the caller quits; saves the caller's record on leaving.
void postGameMenu(GameState& state);

}  // namespace gallop

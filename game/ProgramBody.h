#pragma once
// The game's program body, from start-up to the end of the session.
#include "engine/ProcessExit.h"
#include "game/GameState.h"

namespace gallop {

// startSession, then playGame on a fresh state; returns the session's end:
// start-up's stop or the game's.
engine::SessionExit runGame();
// Everything after start-up: the data files, the title, the ANSI check, the
// menus and the races, the bulletin; returns the end with code 0 (100 when
// the caller will not play without ANSI). A game file that fails ends it
// with its report and code 0.
engine::SessionExit playGame(GameState& state);
// Loads or creates the data files, shows the title, runs the rollovers and
// the first session-end check, seeds the generator; state.continuePlaying
// cleared: the caller was sent away for the day.
void initGame(GameState& state);
// False when the caller will not play without ANSI (the session then ends
// with code 100).
bool checkAnsi(GameState& state);

}  // namespace gallop

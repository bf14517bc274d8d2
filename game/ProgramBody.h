#pragma once
// The game's program body, from start-up to the end of the session.
#include "game/GameState.h"

namespace gallop {

// startSession, then playGame on a fresh state; ends through endSession
// (never returns).
[[noreturn]] void runGame();
// Everything after start-up: the data files, the title, the ANSI check, the
// menus and the races, the bulletin; ends the session with 0 (100 when the
// caller will not play without ANSI). A game file that fails ends it with
// its report and code 0.
[[noreturn]] void playGame(GameState& state);
// Loads or creates the data files, shows the title, runs the rollovers and
// the first session-end check, seeds the generator.
void initGame(GameState& state);
// May end the session with code 100.
void checkAnsi(GameState& state);

}  // namespace gallop

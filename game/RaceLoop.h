#pragma once
// One race after another: count it, take the bet, run it, pay or collect,
// save, and ask whether to race again.
#include "game/RaceModel.h"

// Runs races until the caller declines another (the session-end check may
// end the session first).
void raceLoop();
// Refreshes the value fields of the track's status box.
void showRaceStatus(const RaceState& race);
// Pays or collects the bet after the race and saves the caller's record.
void settleBet(const RaceState& race);
// Saves the race and the stake as lost before the race is shown; settleBet
// then adds the payoff to the amounts as they were.
void recordStake(const RaceState& race);

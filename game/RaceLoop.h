#pragma once
// One race after another: count it, take the bet, run it, pay or collect,
// save, and ask whether to race again.
#include "game/GameState.h"
#include "game/RaceModel.h"

namespace gallop {

// Runs races until the caller declines another, or until the session-end
// check sends the caller away (state.continuePlaying cleared).
void raceLoop(GameState& state);
// Refreshes the value fields of the track's status box.
void showRaceStatus(const RaceState& race, const PlayerRecord& player);
// Pays or collects the bet after the race and saves the caller's record; a
// save that fails ends the session with its report, as below.
void settleBet(GameState& state, const RaceState& race);
// Saves the race and the stake as lost before the race is shown; settleBet
// then adds the payoff to the amounts as they were.
void recordStake(GameState& state, const RaceState& race);

}  // namespace gallop

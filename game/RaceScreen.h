#pragma once
// The track screen and the animated race on it.
#include "game/RaceModel.h"

namespace gallop {

// Colour code sent before every frame of horse k (1-7).
const char* horseColor(int horse);
// Colour of horse k's label on the results row (red background).
const char* horseLabelColor(int horse);

// Clears the screen and draws the static track with its status box.
void drawTrack();
// Puts the horses back at the gate and draws the gate with them standing.
void setStartingGate(RaceState& race);
// Runs the race until all seven are home; leaves finishOrder full.
// bells: ring once per arriving horse.
void runRace(RaceState& race, bool bells);
// One step of horse k with its redraw.
void advanceHorse(RaceState& race, int horse);
// Stores the arrival of horse k in the given place and shows it on row 5.
void recordFinish(RaceState& race, int horse, int place);

}  // namespace gallop

/*
 * Runs the game inside the door program under the game's identity.
 */
#include "engine/DoorProgram.h"
#include "game/GameIdentity.h"
#include "game/ProgramBody.h"

int main(int argc, char** argv) { return runDoorProgram(gallop::kGallopIdentity, argc, argv, gallop::runGame); }

#include "engine/DoorProgram.h"
#include "game/GameIdentity.h"
#include "game/ProgramBody.h"

int main(int argc, char** argv) { return runDoorProgram(kGallopIdentity, argc, argv, runGame); }

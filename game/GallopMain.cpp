#include "game/GallopMain.h"

int gallopMain(int, char**) { return 0; }

#include "game/GallopMain.h"

int main(int argc, char** argv) { return gallopMain(argc, argv); }

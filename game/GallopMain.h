#pragma once
// The door's program body; main only hands over the command line.
int gallopMain(int argc, char** argv);

#pragma once
// Start-up and every way the door ends.
#include <cstdint>

// argc/argv as main received them.
void setCommandLine(int argc, char** argv);
void startSession();
[[noreturn]] void endSession(std::uint16_t code);
void parseCommandLine();
void localLogon();
void applySessionDefaults();
[[noreturn]] void idleExit();

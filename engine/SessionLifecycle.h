#pragma once
// Start-up and every way the door ends.
#include <cstdint>

void startSession();
[[noreturn]] void endSession(std::uint16_t code);
void resetSession();
void localLogon();
void applySessionDefaults();
[[noreturn]] void idleExit();

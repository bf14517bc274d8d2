#include "engine/SessionLifecycle.h"

#include "engine/ProcessExit.h"

// placeholder
void setCommandLine(int, char**) {}
void startSession() {}
void endSession(std::uint16_t code) { exitProcess(code); }
void resetSession() {}
void parseCommandLine() {}
void localLogon() {}
void applySessionDefaults() {}
void idleExit() { endSession(1); }

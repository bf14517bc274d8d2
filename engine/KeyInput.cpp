#include "engine/KeyInput.h"

// placeholder
bool keyWaiting() { return false; }
char readKey() { return 13; }
void flushKeys() {}
char readKeyFrom(std::string_view allowed) { return allowed.empty() ? 0 : allowed[0]; }
ElapsedTime elapsedTime(int, int, int, int, int, int) { return {}; }
int minutesLeft() { return 60; }
void checkTimeLimit() {}

#include "engine/Prompts.h"

// placeholder
void pausePrompt(int) {}
std::string readLine(int) { return {}; }
void randomColor() {}

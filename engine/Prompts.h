#pragma once
// Pause prompts (styles 0-12) and the line editor.
#include <string>

void pausePrompt(int style);
// Reads one line of at most maxLength printable characters with echo and editing.
std::string readLine(int maxLength);
void randomColor();

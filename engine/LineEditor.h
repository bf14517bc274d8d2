#pragma once
// The caller's line editor.
#include <string>

namespace engine {

// Reads one line of at most maxLength characters with codes from lowest to
// highest, with echo and editing. Backspace and DEL always erase: many
// terminals send DEL for the backspace key.
std::string readLine(int maxLength, unsigned char lowest = 32, unsigned char highest = 126);

}  // namespace engine

#pragma once
// Pieces of ANSI text for the built-in screens.
#include <string>

namespace ledger::ansi {

// Clears the screen and homes the cursor.
std::string clear();
// 1-based.
std::string at(int row, int column);
// PC colours: foreground 0-15, background 0-7.
std::string color(int fore, int back);

}  // namespace ledger::ansi

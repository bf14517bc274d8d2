#pragma once
// The screens compiled into the door, as ANSI text.
#include <string>

namespace ledger {

// The maker's line, then the product's name in block letters (rows 4-17).
std::string titleScreen();
// The framed menu (rows 4-14) and the labels of the counts below it; the
// counts themselves and the sysop item are written by the menu.
std::string mainMenuScreen();
// "Now Entering Your", GUEST INFO in block letters, the answer box and the
// two lines of advice.
std::string questionnaireScreen();

}  // namespace ledger

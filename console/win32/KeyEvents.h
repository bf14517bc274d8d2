#pragma once
// A console key event as the PC key codes the door reads: a character as its
// code page 437 byte, an extended key as 0 followed by its scan code. Pure, so
// that it can be checked without a console.
#include <windows.h>

#include <vector>

namespace console {

// Every code the event stands for, its repeats included; none for a key-up,
// a lone modifier or a character code page 437 lacks.
std::vector<int> keyCodesOf(const KEY_EVENT_RECORD& event);

}  // namespace console

#pragma once
// Letter case in code page 437 byte strings: only a-z and A-Z fold, so
// bytes above 127 and the signs beside the letters stay as they are.
#include <string>
#include <string_view>

// Equal when letter case (a-z only) is ignored.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string upperCase(std::string_view text);

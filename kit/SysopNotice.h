#pragma once
// Warnings meant for the sysop alone, never for the caller.
#include <string_view>

namespace kit {

// On the local screen at the cursor, and on standard error, where a BBS
// logs it (after the door, when the local screen is on that terminal).
void warnSysop(std::string_view text);
// On standard error alone, for what the caller was already shown.
void logForSysop(std::string_view text);

}  // namespace kit

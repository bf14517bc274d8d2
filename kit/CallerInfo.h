#pragma once
// What the BBS told the door about the caller, once the session is open.
#include <cstdint>
#include <string>

namespace kit {

bool hasAnsi();
bool hasAvatar();
bool hasRip();
// Empty when the BBS gave none.
std::string userName();
// The alias exactly as the BBS gave it; empty when it gave none.
std::string userAlias();
// The name or alias fills the room the BBS's drop file gives it here (30
// and 20 characters), so it may have been cut short: two callers whose
// names differ only beyond that read the same.
bool userNameMayBeCut();
bool userAliasMayBeCut();
std::uint16_t securityLevel();
// Minutes left in the session, the sysop's changes included.
int minutesLeft();

}  // namespace kit

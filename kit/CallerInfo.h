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
std::uint16_t securityLevel();
// Minutes left in the session, the sysop's changes included.
int minutesLeft();

}  // namespace kit

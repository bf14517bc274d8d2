#pragma once
// A session without a BBS: the sysop's name asked on the local console, or
// the maintenance and game-module logons.
#include "engine/ProcessExit.h"
#include "engine/Session.h"

namespace engine {

// What the logon decides without asking: ANSI, the maintenance name, the
// sysop's level and minutes. True when the welcome is shown (a game module
// has none).
bool planLocalLogon(SessionRecord& record);
// The welcome, then the name typed at the console (not for maintenance); with
// no keyboard to type it on, the session ends (code 0).
SessionStop localLogon();

}  // namespace engine

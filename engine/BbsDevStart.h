#pragma once
// What BBSDEV.DRP says beyond the shared fields, into the session: the way to
// the caller (lines 2 and 3, unless /H, /I or /P named it), the terminal's
// size, the minutes left until the time of logoff, the character set.
#include <string>

#include "engine/DropFileFields.h"

// lineNamed: callerLineOnCommandLine() from before the file was taken.
// Returns the text of the stop for lines the door cannot use, else "".
std::string takeBbsDevFields(const BbsDevFields& fields, bool lineNamed);

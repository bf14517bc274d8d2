#pragma once
// What BBSDEV.DRP says beyond the shared fields, into the plan: the way to
// the caller (lines 2 and 3, unless /H, /I or /P named it), the terminal's
// size, the minutes left until the time of logoff, the character set.
#include <string>

#include "engine/DropFileFields.h"
#include "engine/StartPlan.h"

namespace engine {

// Returns the text of the stop for lines the door cannot use, else "".
std::string takeBbsDevFields(StartPlan& plan, const BbsDevFields& fields, StartSources& sources);

}  // namespace engine

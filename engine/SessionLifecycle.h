#pragma once
// Start-up: the start plan made from the command line and the files, then
// carried out (the notes shown, a stop, or the folder and the caller's line).

#include <cstdint>

#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionDefaults.h"
#include "engine/StartPlan.h"

namespace engine {

// Plans from the arguments setCommandLine kept and BBSDEV_DRP, then applies.
// A stop is returned for the program's body to return: the door goes no
// further.
[[nodiscard]] SessionStop startSession();
// The only step of start-up that draws, waits or opens: the notes, then the
// stop or the session's record, folder and line. A stop on the way (a
// caller's line that cannot be had, no keyboard for the local logon, no
// time left) is returned.
[[nodiscard]] SessionStop applyStartPlan(const StartPlan& plan);
// The plan's notes in order, then its stop, if any, is returned.
[[nodiscard]] SessionStop showStartNotes(const StartPlan& plan);
// A session started with no time left: the sysop is told and a key waited for.
void tellNoTimeAtStart();

}  // namespace engine

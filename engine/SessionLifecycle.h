#pragma once
// Start-up: the start plan made from the command line and the files, then
// carried out (the notes shown, a stop, or the folder and the caller's line).

#include <cstdint>

#include "engine/Session.h"
#include "engine/SessionDefaults.h"
#include "engine/StartPlan.h"

namespace engine {

// Plans from the arguments setCommandLine kept and BBSDEV_DRP, then applies.
void startSession();
// The only step of start-up that draws, waits or opens: the notes, then the
// stop (which ends the program) or the session's record, folder and line.
void applyStartPlan(const StartPlan& plan);
// The plan's notes in order, then its stop, if any, ends the program.
void showStartNotes(const StartPlan& plan);
// A session started with no time left: the sysop is told and a key waited for.
void tellNoTimeAtStart();

}  // namespace engine

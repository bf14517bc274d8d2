#pragma once
// The program entry every door shares: the sysop's terminal, start-up
// messages, the command line, and the session's end turned into the process's
// exit code. A door's main is one call.
#include <functional>

#include "engine/DoorIdentity.h"
#include "engine/ProcessExit.h"

namespace engine {

// Runs body as the door identified by id, with argc/argv as main received
// them, in a door context of its own that lasts the run. The session's end,
// the one body returns or the one the session loop unwound with, is carried
// out here alone (the exit banner, the link released); returns its code.
int runDoorProgram(const DoorIdentity& id, int argc, char** argv, const std::function<SessionExit()>& body);

// Writes the running door's (the context's) name, version and maker into the session record; the
// door calls it once start-up has applied its defaults.
void showDoorIdentity();

}  // namespace engine

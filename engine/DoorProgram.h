#pragma once
// The program entry every door shares: the sysop's terminal, start-up
// messages, the command line, and the session's end turned into the process's
// exit code. A door's main is one call.
#include <functional>

#include "engine/DoorIdentity.h"

namespace engine {

// Runs body as the door identified by id, with argc/argv as main received
// them, in a door context of its own that lasts the run; returns the exit
// code the session ended with (0 when body returns).
int runDoorProgram(const DoorIdentity& id, int argc, char** argv, const std::function<void()>& body);

// Writes the running door's (the context's) name, version and maker into the session record; the
// door calls it once start-up has applied its defaults.
void showDoorIdentity();

}  // namespace engine

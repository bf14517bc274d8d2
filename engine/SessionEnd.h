#pragma once
// The end of a session, carried out in one place.
#include "engine/ProcessExit.h"

namespace engine {

// Carries out the end: the text of its reason, the exit banner, the
// start-up directory made current again and the link released; returns the
// exit code. Only the program's entry calls it.
int finishSession(const SessionExit& exit);

}  // namespace engine

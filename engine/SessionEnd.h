#pragma once
// The end of a session: asked for anywhere, carried out in one place.
#include <cstdint>

#include "engine/ProcessExit.h"

namespace engine {

// Ends the session with the exit banner and the code.
[[noreturn]] inline void endSession(std::uint16_t code) { exitProcess(code, Ending::Farewell); }

// Carries out the end: the text of its reason, the exit banner, the
// start-up directory made current again and the link released; returns the
// exit code. Only the program's entry calls it.
int finishSession(const SessionExit& exit);

}  // namespace engine

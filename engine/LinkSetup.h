#pragma once
// Creating and releasing the session's link to the caller.

#include "engine/ProcessExit.h"
#include "engine/StartPlan.h"

namespace engine {

// Creates the link for the line's kind (telnet, raw socket, serial, standard
// I/O or connect-back), sets keepOpen and attaches the line's handle or port,
// which starts the link's pump. A connect-back port nobody answers stops
// start-up: the stop is returned.
SessionStop openSessionLink(const CallerLine& line);
// Stops the workers and frees the link; the BBS's handle stays open.
void releaseSessionLink();

}  // namespace engine

#pragma once
// Starting and ending a door on the kit. The session is the engine's: the
// same switches, node.cfg, drop files, links, status bar, sysop keys, time
// and idle limits and hang-up handling as every door on it.
#include "engine/DoorProgram.h"

namespace kit {

using DoorIdentity = engine::DoorIdentity;

// The door's whole run, for main to return: start-up from the command line
// (no arguments: a local logon with the name prompt), then body; the
// session ends (exit banner, link released) with the code body returns.
int startDoor(const DoorIdentity& id, int argc, char** argv, int (*body)());
// Start-up alone, with the command line already handed to the engine: the
// session opened and the door's name on the status bar. A start-up that
// stops returns its end, and the door goes no further.
[[nodiscard]] engine::SessionStop openSession(const DoorIdentity& id);

}  // namespace kit

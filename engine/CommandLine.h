#pragma once
// The door's switches, as the BBS passes them.

// argc/argv as main received them.
void setCommandLine(int argc, char** argv);
// Applies the switches to the session record; none means a local session.
void parseCommandLine();

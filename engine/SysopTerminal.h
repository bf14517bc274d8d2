#pragma once
// Whether the local screen is shown on the terminal the door was started
// from. The program asks for it; the library alone never touches a terminal,
// so tests and tools run without one.
#include <string>
#include <string_view>

#include "engine/SysopTerminalState.h"

namespace engine {

void wantSysopTerminal(bool on);
// Shows the local screen and takes the local keyboard, if wanted and the
// caller is not on standard I/O. Harmless when already shown.
void showSysopTerminal();
// The same whatever the caller's line: for what start-up shows before the
// switch that put the caller on standard I/O.
void showSysopTerminalBeforeStdio();
// Gives the terminal back as it was and leaves text on it there, since the
// local screen itself goes away with the terminal's alternate screen.
void leaveSysopTerminal(std::string_view farewell);
// True when fd is the terminal the local screen or keyboard is on.
bool isSysopTerminal(int fd);
// Text for the sysop at a shell (help, for instance), when wanted.
void printForSysop(std::string_view text);
// A reason the door stopped, on standard error where a BBS logs it, when
// wanted. While the local screen is shown on the terminal the text waits
// until the terminal is given back, so that it is not lost with the screen.
void warnSysop(std::string_view text);
// Start-up stops come before the screen is on the terminal, and the screen
// leaves with the door: sends them to standard error too, as plain text.
void echoStartupMessagesToSysop();

}  // namespace engine

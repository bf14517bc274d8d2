#pragma once
// The platform's side of LocalTerminal: the system calls that take the
// sysop's terminal over and give it back. When each is made is
// LocalTerminal's, in portable code.
#include <memory>

namespace console {

class Clock;
class LocalDisplay;
class LocalKeyboard;

struct TerminalParts {
  std::unique_ptr<LocalKeyboard> keyboard;  // none when input is no terminal
  std::unique_ptr<LocalDisplay> display;    // none when output is no terminal
};

// Raw keys and a screen of the door's own, with every way out the platform
// lets us see hooked so that the terminal is given back.
TerminalParts takeOverTerminal(Clock& clock);
// The door's screen, drawn once, goes in front of the sysop's.
void showDoorScreen();
// Gives the terminal back as it was, once however often called; safe from
// an exit hook.
void restoreTerminal();
// Gives the terminal back, unhooks the ways out and lets go of its handles.
void releaseTerminal();
// True when fd is the terminal taken over (under any descriptor).
bool terminalHolds(int fd);

}  // namespace console

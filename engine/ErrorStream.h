#pragma once

namespace engine {

// Standard error as a place for the sysop's notes.

// False when the process was started with standard error closed, or with
// it on the null device: nobody reads a note there.
bool standardErrorOpen();
// Standard error is a terminal that the door has to itself: whatever started
// it made the terminal for the door alone (a BBS that runs every door under
// a pseudo-terminal or a console of its own), so nobody reads it. On a
// terminal the sysop started the door from, a shell shares it.
bool standardErrorTerminalOfItsOwn();

}  // namespace engine

#pragma once
// Keys from the caller and the sysop's keyboard, merged, with the session's
// time and idle limits and hang-up handling while waiting.
#include <string>

namespace kit {

// Waits for one key; a cursor key reads as 0.
char getKey();
// Edits a line of at most maxLength characters whose codes lie from lowest
// to highest (32-254 for text, 32-127 for numbers); ENTER alone gives "".
std::string inputLine(int maxLength, unsigned char lowest, unsigned char highest);
// Holds the screen still for ms milliseconds, whether the caller is there
// or not, unless the BBS says to end: for a last text before the door ends.
void pauseMs(int ms);
// Rests ms, or less once the caller hung up or the BBS said to end; false
// then: a wait for something else (another node's lock) gives up, and the
// next wait for a key ends the door.
bool restUnlessCallerGone(int ms);

}  // namespace kit

#pragma once
// The one key reader: the caller's keys over the link merged with the local
// keyboard, with the time limit, the idle limit and the sysop's function keys.
#include <string_view>

#include "engine/SessionLoop.h"  // keyWaiting, lastKeySide

namespace engine {

// The next key from either side (the caller's first). Never 0 or ESC except
// that a cursor key, from either side, reads as 0.
char readKey();
void flushKeys();
// Waits for a key (upper-cased a-z) that is in allowed; returns it upper-cased.
char readKeyFrom(std::string_view allowed);
// The caller's next byte as it came, within ms (asleep meanwhile), or -1;
// ends the session if the caller hangs up.
int callerByteWithin(int ms);

}  // namespace engine

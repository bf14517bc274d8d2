#pragma once
// A pseudo-terminal as a BBS opens one for a door: in its default (cooked)
// modes, with the caller's screen size.
namespace bbs {

struct PseudoTerminal {
  int master = -1;  // the BBS's end, close-on-exec
  int slave = -1;   // the door's end, close-on-exec (DoorProcess dups it)
};

// rows 0 leaves the size unset. Both ends -1 when none could be opened.
PseudoTerminal openPseudoTerminal(int rows = 0, int columns = 80);

}  // namespace bbs

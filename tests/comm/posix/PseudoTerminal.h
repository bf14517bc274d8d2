#pragma once
// A pseudo-terminal pair: the door's side is a tty as a serial port would
// be; the other side plays the modem and the caller.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace comm {

struct PseudoTerminal {
  int caller = -1;  // the controlling side
  int door = -1;    // the tty the door is handed
  PseudoTerminal() {
    caller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (caller < 0 || grantpt(caller) != 0 || unlockpt(caller) != 0) return;
    door = open(ptsname(caller), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~PseudoTerminal() {
    if (door >= 0) close(door);
    if (caller >= 0) close(caller);
  }
  void hangUp() {
    close(caller);
    caller = -1;
  }
  termios mode() const {
    termios t{};
    tcgetattr(door, &t);
    return t;
  }
};

}  // namespace comm

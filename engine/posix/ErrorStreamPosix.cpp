#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "engine/ErrorStream.h"

bool standardErrorOpen() { return fcntl(STDERR_FILENO, F_GETFD) != -1; }

bool standardErrorTerminalOfItsOwn() {
  if (!isatty(STDERR_FILENO)) return false;
  // A shell leads the session of the terminal it runs on; a door that leads
  // its terminal's session was given it as a new one.
  const pid_t self = getpid();
  return getsid(0) == self && tcgetsid(STDERR_FILENO) == self;
}

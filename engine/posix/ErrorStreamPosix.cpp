#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "engine/ErrorStream.h"

namespace engine {

bool standardErrorOpen() {
  if (fcntl(STDERR_FILENO, F_GETFD) == -1) return false;
  // A standard error the BBS closed was given the null device at start, so
  // that nothing else takes its number: a note there reaches nobody either.
  struct stat err {}, null {};
  if (fstat(STDERR_FILENO, &err) != 0 || stat("/dev/null", &null) != 0) return true;
  return !(S_ISCHR(err.st_mode) && err.st_rdev == null.st_rdev);
}

bool standardErrorTerminalOfItsOwn() {
  if (!isatty(STDERR_FILENO)) return false;
  // A shell leads the session of the terminal it runs on; a door that leads
  // its terminal's session was given it as a new one.
  const pid_t self = getpid();
  return getsid(0) == self && tcgetsid(STDERR_FILENO) == self;
}

}  // namespace engine

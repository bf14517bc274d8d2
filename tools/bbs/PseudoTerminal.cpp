/*
 * Opens a pseudo-terminal pair with both ends close-on-exec and sets its window size when rows is
 * positive; a failure after the master opened closes it, so both ends come back as -1.
 */
#include "tools/bbs/PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace bbs {

PseudoTerminal openPseudoTerminal(int rows, int columns) {
  PseudoTerminal pty;
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return pty;
  int slave = -1;
  if (grantpt(master) != 0 || unlockpt(master) != 0 ||
      (slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
    close(master);
    return pty;
  }
  // The size goes on the slave end, and a failed ioctl is not reported.
  if (rows > 0) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(slave, TIOCSWINSZ, &size);
  }
  pty.master = master;
  pty.slave = slave;
  return pty;
}

}  // namespace bbs

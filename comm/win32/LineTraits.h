#pragma once
// What kind of handle one end of a line is, looked at once when a worker
// starts, so that each read and write goes the one way that works for it.
#include <winsock2.h>
#include <windows.h>

#include "comm/LineIo.h"

namespace comm {

struct LineTraits {
  HANDLE handle = INVALID_HANDLE_VALUE;
  // Winsock answers for it (under Wine an inherited socket does not, and
  // then goes through the file calls, which work there).
  bool winsock = false;
  // Reads and writes can be started and waited for beside other events; a
  // handle opened for synchronous I/O (an anonymous pipe, a console) blocks
  // in the call instead, and is broken out of it by interruptWorker.
  bool overlapped = false;
  bool pipe = false;          // the end of a pipe shows up as ERROR_BROKEN_PIPE
  bool serial = false;        // a read that times out returns no bytes
  bool consoleInput = false;  // read by its input records once it turns ready
};

LineTraits lineTraitsOf(const LineEnd& end);
// True when the handle was opened for overlapped I/O; unknown where the
// system does not say.
bool handleIsOverlapped(HANDLE handle, bool unknown);

}  // namespace comm

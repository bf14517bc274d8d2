#pragma once
// Reading and writing one end of a line, whatever the handle is: a socket
// goes through the socket layer, a tty, a serial port or a pipe through plain
// reads and writes. Handles are the numbers the BBS passes (or the link
// opened itself).
#include <cstddef>
#include <string>

#include "base/Waitable.h"

namespace comm {

struct LineEnd {
  Waitable handle;
  bool socket = false;
};

LineEnd lineEndFor(int handle);
bool handleOpen(int handle);
// Why a handle the BBS named cannot be a caller's line (a file, a device
// that is no terminal, a pipe, a listening or datagram socket), or "" when
// it can be: a terminal or serial port, a connected stream socket.
std::string callerLineProblem(int handle);
// Why the process's standard input cannot carry a caller (nothing open, a
// file, a folder, a device that is no terminal), or "" when it can: a
// terminal, a pipe or a connected socket, as BBSes hand over for /I.
std::string standardInputProblem();
// The process's own standard input and output, as line handles.
int standardInputHandle();
int standardOutputHandle();
int standardErrorHandle();
// Both handles reach the same terminal, socket or pipe.
bool sameLine(int a, int b);
// Returns the count moved, 0 at end of input, -1 with lineError() set.
long lineRead(const LineEnd& end, char* buffer, std::size_t count);
long lineWrite(const LineEnd& end, const char* data, std::size_t count);
int lineError();
// Errors after which the line is still there: try again later.
bool lineErrorIsTransient(int error);
// Writes all of data, waiting up to ms for room in total; true when all went.
bool lineWriteAll(const LineEnd& end, const char* data, std::size_t count, int ms);
std::string systemErrorText(int error);

}  // namespace comm

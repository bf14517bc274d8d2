#pragma once
// Reading and writing one end of a line, whatever the descriptor is: a
// socket goes through the socket layer, a tty or a pipe through plain reads
// and writes.
#include <cstddef>
#include <string>

struct LineEnd {
  int fd = -1;
  bool socket = false;
};

LineEnd lineEndFor(int fd);
bool descriptorOpen(int fd);
// Returns the count moved, 0 at end of input, -1 with lineError() set.
long lineRead(const LineEnd& end, char* buffer, std::size_t count);
long lineWrite(const LineEnd& end, const char* data, std::size_t count);
int lineError();
// Errors after which the line is still there: try again later.
bool lineErrorIsTransient(int error);
// Writes all of data, waiting up to ms for room in total; true when all went.
bool lineWriteAll(const LineEnd& end, const char* data, std::size_t count, int ms);
std::string systemErrorText(int error);

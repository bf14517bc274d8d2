#pragma once

namespace engine {

// Asking the caller's terminal whether it speaks ANSI, for when the drop file
// says it does not: a BBS may only pass on the caller's choice, or a default,
// while the terminal answers a cursor-position request (ESC [ 6 n) with
// ESC [ row ; column R all the same.

// Sends the request and waits up to ms for the answer, asleep meanwhile. The
// answer and whatever came before it are read off the line, so none of it is
// taken as keys; what follows it is left. False for a local session or a
// terminal that stays silent; the session ends if the caller hangs up.
bool terminalAnswersAnsi(int ms = 2000);

// Reads a cursor-position report out of a stream of bytes.
class CursorReportScanner {
 public:
  // True on the byte that completes a report.
  bool feed(unsigned char b);

 private:
  int state_ = 0;
  int digits_ = 0;
};

}  // namespace engine

/*
 * Recognizes a terminal's cursor-position report to tell whether the caller's terminal speaks
 * ANSI. terminalAnswersAnsi sends the request only to the caller, then reads bytes one at a time
 * within a shrinking deadline and feeds each to a CursorReportScanner, whose state and digit count
 * carry across calls until a full ESC [ row ; column R completes.
 */
#include "engine/AnsiProbe.h"

#include "comm/CommLink.h"
#include "console/Clock.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"

namespace engine {

namespace {

constexpr unsigned char kEsc = 27;
// Rows and columns are small numbers; a longer run is not a report.
constexpr int kMostDigits = 5;

enum State { kIdle, kEscSeen, kOpened, kRow, kSemicolon, kColumn };

}  // namespace

// For ESC [ 2 4 ; 8 0 R the states run EscSeen, Opened, Row, Row, Semicolon, Column, Column, and
// the R returns true; ESC [ ; 8 R starts over instead, since a semicolon needs a row digit before
// it.
bool CursorReportScanner::feed(unsigned char b) {
  const bool digit = b >= '0' && b <= '9';
  switch (state_) {
    case kEscSeen:
      if (b == '[') {
        state_ = kOpened;
        return false;
      }
      break;
    case kOpened:
    case kRow:
      if (digit && digits_ < kMostDigits) {
        state_ = kRow;
        ++digits_;
        return false;
      }
      if (b == ';' && state_ == kRow) {
        state_ = kSemicolon;
        digits_ = 0;
        return false;
      }
      break;
    case kSemicolon:
    case kColumn:
      if (digit && digits_ < kMostDigits) {
        state_ = kColumn;
        ++digits_;
        return false;
      }
      if (b == 'R' && state_ == kColumn) {
        state_ = kIdle;
        digits_ = 0;
        return true;
      }
      break;
    default:
      break;
  }
  // Anything else starts over, at this byte if it opens a sequence.
  state_ = b == kEsc ? kEscSeen : kIdle;
  digits_ = 0;
  return false;
}

bool terminalAnswersAnsi(int ms) {
  if (isLocal(session().line) || !callerLink()) return false;
  sendToCallerOnly("\x1b[6n");
  CursorReportScanner scanner;
  const std::int64_t deadline = doorContext().clock().monotonicMs() + ms;
  for (;;) {
    // Recomputed for each byte, so a stream of stray bytes cannot stretch the wait past ms.
    const std::int64_t left = deadline - doorContext().clock().monotonicMs();
    if (left <= 0) return false;
    const int b = callerByteWithin(static_cast<int>(left));
    if (b < 0) return false;
    if (scanner.feed(static_cast<unsigned char>(b))) return true;
  }
}

}  // namespace engine

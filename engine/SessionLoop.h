#pragma once
// The session's one wait. Every wait of the door (keys, the caller's bytes,
// pauses, retries) goes through it, and it keeps the session meanwhile: it
// is the one place that ends a session for a hang-up, the time limit, the
// idle limit or the sysop's end keys (by throwing SessionExit,
// engine/ProcessExit.h), and it turns
// the status bar. It sleeps until something may have happened: a key on a
// side it listens to, the BBS's hang-up, the status bar's next second when
// the local screen is drawn, else the next moment a limit can run out.
#include <cstdint>

#include "engine/KeySide.h"

namespace engine {

// The caller's connection is gone. The one place that knows every sign of a
// hang-up.
bool connectionLost();
// Only the caller's side of it: the link is gone or the BBS sent a hang-up.
bool callerHungUp();

// Ends the session with code 1 at once when the caller has hung up, for work
// that waits for nothing; nothing half-done is saved.
void endIfConnectionLost();

// The sysop's key ended the session: the loop's next round ends it with
// code and the exit banner, before anything else is drawn or waited for.
void askSessionEnd(int code);

// A key is waiting on either side (the caller's is asked first); which side
// is kept for lastKeySide.
bool keyWaiting();
KeySide lastKeySide();

// The keyboard idle limit of one wait, counted in minute boundaries of the
// session clock: more than idleLimit of them (between 4 and 5 minutes of
// real time for the limit 4) and the wait has been idle too long. Never
// during sysop chat.
class IdleWatch {
 public:
  IdleWatch();
  bool expired() const;
  // Seconds of the session clock at which it expires.
  std::int32_t expiresAtSecond() const;

 private:
  int startMinute_;
};

// What a wait is for.
enum class Until {
  Key,         // a key waiting on either side
  LocalKey,    // a key on the local keyboard, or a keyboard that went away
  CallerByte,  // a byte from the caller
  Room,        // room for more output to the caller, or the line gone
  Time,        // the time alone
};
// What a wait keeps besides.
enum class Watch {
  Session,  // the whole session: hang-up, status bar, time limit, idle limit
  HangUp,   // the caller's hang-up alone: a pause that ends early and says so
  Nothing,  // nothing: the wait ends early when the BBS says to end
  StartUp,  // no session yet: the BBS's hang-up ends the door at once (code 1)
};
inline constexpr int kNoDeadline = -1;

// Waits up to ms (kNoDeadline: for ever) for what until names. True when it
// came (for Until::Time: the whole time passed); false when the time passed
// first, the caller hung up (Watch::HangUp) or the BBS said to end
// (Watch::Nothing). With Watch::Session the session may end meanwhile; idle,
// if given, is the idle limit it keeps.
bool waitInSession(Until until, int ms, Watch watch, const IdleWatch* idle = nullptr);

// One round of the session's upkeep, for a screen that animates between
// waits: the hang-up, the status bar, the time limit and, if given, the idle
// limit; any of them may end the session.
void keepSession(const IdleWatch* idle);

// Pauses, ending the session (code 1) when the caller hangs up meanwhile.
void sleepMs(int ms);
// Pauses until ms passed or the BBS said to end (SIGHUP, SIGTERM, a console
// close), for a wait that ends the same way whether the caller is there or not.
void pauseMs(int ms);
// Sleeps ms, or less once the caller has hung up: the BBS's hang-up wakes
// it at once, a lost line within a quarter of a second. False when the
// caller is gone; ends nothing.
bool restUnlessHungUp(int ms);

}  // namespace engine

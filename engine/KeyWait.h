#pragma once
// How the door waits for keys: asleep until a key may be waiting on either
// side, the local clock's next second (the status bar turns once a second)
// or a deadline, whichever comes first; no polling while nothing happens.

// The caller's connection is gone. The one place that knows every sign of a
// hang-up.
bool connectionLost();
// Only the caller's side of it: the link is gone or the BBS sent a hang-up.
bool callerHungUp();
// Ends the session with code 1 at once when the caller has hung up; nothing
// half-done is saved.
void endIfConnectionLost();
// Milliseconds until the local clock's next second (1-1000).
int msUntilNextSecond();
// Sleeps ms, or less once the caller has hung up: the BBS's hang-up wakes
// it at once, a lost line within a quarter of a second. False when the
// caller is gone. Every pause and retry of the door sleeps through it.
bool restUnlessHungUp(int ms);
// Sleeps ms, or less when the BBS says to end meanwhile (or already has).
void sleepUnlessTold(int ms);
enum class WaitSides { Both, CallerOnly };
// Sleeps until input may be waiting, the next clock second or maxMs passed.
// Callers look again: waking says only that something may have happened.
void waitForInputOrTick(int maxMs = 1000, WaitSides sides = WaitSides::Both);

// The keyboard idle limit of one wait, counted in minute boundaries of the
// session clock: more than idleLimit of them (between 4 and 5 minutes of
// real time for the limit 4) and the wait has been idle too long. Never
// during sysop chat.
class IdleWatch {
 public:
  IdleWatch();
  bool expired() const;

 private:
  int startMinute_;
};

// One round of a prompt's own wait: hang-up, status bar (and with it the
// time limit), idle limit.
void waitRoundChecks(const IdleWatch& idle);

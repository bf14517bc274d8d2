#pragma once
// The caller's time on the session clock: elapsed since start-up, left, and
// the end of the session when it has run out (the text is shown on the way
// out, engine/SessionEnd.h).
#include <cstdint>

namespace engine {

struct ElapsedTime {
  int hours = 0, minutes = 0, seconds = 0;
};

// From the start time to the given time; a session crosses midnight at
// most once.
ElapsedTime elapsedTime(int hour, int minute, int second, int startHour, int startMinute, int startSecond);
// Whole seconds since start-up by the local clock (0 if the clock went back).
std::int32_t elapsedSecondsNow();
// The caller's remaining time in seconds; the status-bar clock shows it.
std::int32_t secondsLeft();
int minutesLeft();
// Ends the session (code 1) with a word to the caller once no time is left.
void checkTimeLimit();
// For a caller who arrives with no time left: the same word, left long
// enough to read (it is all of the door they see), then the end (code 1).
[[noreturn]] void endForNoTimeAtStart();

}  // namespace engine

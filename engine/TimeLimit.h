#pragma once
// The caller's time on the session clock: elapsed since start-up and left.
// The session loop ends the session when it has run out.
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

}  // namespace engine

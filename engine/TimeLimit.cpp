/*
 * Works out elapsed and remaining session time from the context clock and the session's start
 * time; the limit is the allowed minutes plus the engine's adjustment.
 */
#include "engine/TimeLimit.h"

#include "console/Clock.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"

namespace engine {

ElapsedTime elapsedTime(int hour, int minute, int second, int startHour, int startMinute, int startSecond) {
  // An hour below the start hour means the session crossed midnight once.
  if (hour < startHour) hour += 24;
  // Start 23:50:00, now 00:10:30: hour becomes 24, e = 87030 - 85800 = 1230, giving 0 h 20 m 30 s.
  int e = hour * 3600 + minute * 60 + second - (startHour * 3600 + startMinute * 60 + startSecond);
  if (e < 0) return {};  // the clock was set back
  return {e / 3600, e % 3600 / 60, e % 60};
}

std::int32_t elapsedSecondsNow() {
  console::LocalTime t = doorContext().clock().now();
  const EngineState& s = session().engine;
  ElapsedTime e = elapsedTime(t.hour, t.minute, t.second, s.startHour, s.startMinute, s.startSecond);
  return e.hours * 3600 + e.minutes * 60 + e.seconds;
}

int minutesLeft() {
  // Elapsed seconds are cut to whole minutes before subtracting.
  return session().door.minutesAllowed + session().engine.minutesAdjust - elapsedSecondsNow() / 60;
}

std::int32_t secondsLeft() {
  return (session().door.minutesAllowed + session().engine.minutesAdjust) * 60 - elapsedSecondsNow();
}

}  // namespace engine

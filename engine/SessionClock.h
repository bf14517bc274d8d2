#pragma once
// The caller's time on the session clock: elapsed since start-up and left.
#include <cstdint>

// Whole seconds since start-up by the local clock (0 if the clock went back).
std::int32_t elapsedSecondsNow();
// The caller's remaining time in seconds; the status-bar clock shows it.
std::int32_t secondsLeft();

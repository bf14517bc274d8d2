#pragma once
// The door's one pseudo-random generator; tests seed it to get a known race.
#include <cstdint>

namespace engine {

void seedRandom(std::uint32_t seed);
// Seeds from the clock, as start-up does; DOORS_RANDOM_SEED (a number)
// fixes the seed instead, for scripted visits.
void seedRandomFromClock();
// A uniform integer from 0 to n - 1; 0 when n < 1.
int randomBelow(int n);

}  // namespace engine

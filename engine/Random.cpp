#include "engine/Random.h"

#include <random>

#include "console/Clock.h"
#include "engine/DoorContext.h"

void seedRandom(std::uint32_t seed) { doorContext().random.seed(seed); }

void seedRandomFromClock() {
  LocalTime t = doorContext().clock().now();
  std::uint32_t seed = static_cast<std::uint32_t>(doorContext().clock().monotonicMs()) ^
                       static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
  seedRandom(seed);
}

int randomBelow(int n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(doorContext().random);
}

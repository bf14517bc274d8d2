#include "engine/Random.h"

#include <cstdlib>
#include <random>

#include "console/Clock.h"
#include "engine/DoorContext.h"

namespace engine {

namespace {

// DOORS_RANDOM_SEED fixes the seed, so that a scripted visit (the
// screenshot script and its test) sees the same races every run. Unset or
// not a number: the clock seeds it.
bool seedFromEnvironment() {
  const char* text = std::getenv("DOORS_RANDOM_SEED");
  if (text == nullptr || *text == '\0') return false;
  std::uint64_t value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(*c - '0');
    if (value > 0xFFFFFFFFu) return false;
  }
  seedRandom(static_cast<std::uint32_t>(value));
  return true;
}

}  // namespace

void seedRandom(std::uint32_t seed) { doorContext().random.seed(seed); }

void seedRandomFromClock() {
  if (seedFromEnvironment()) return;
  console::LocalTime t = doorContext().clock().now();
  std::uint32_t seed = static_cast<std::uint32_t>(doorContext().clock().monotonicMs()) ^
                       static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
  seedRandom(seed);
}

int randomBelow(int n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(doorContext().random);
}

}  // namespace engine

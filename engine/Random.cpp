#include "engine/Random.h"

#include <random>

#include "console/Clock.h"

namespace {
std::mt19937& generator() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

void seedRandomFromClock() {
  LocalTime t = engineClock().now();
  std::uint32_t seed = static_cast<std::uint32_t>(engineClock().monotonicMs()) ^
                       static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
  seedRandom(seed);
}

int randomBelow(int n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

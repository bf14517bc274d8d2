// DOORS_RANDOM_SEED fixes the door's seed for scripted visits; unset or
// anything but a 32-bit number leaves the seed to the clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "engine/DoorContext.h"
#include "engine/Random.h"
#include "support/FakeClock.h"

using namespace engine;

namespace {

std::vector<int> draws() {
  std::vector<int> out;
  for (int i = 0; i < 20; ++i) out.push_back(randomBelow(1000));
  return out;
}

// What the start-up seeding gives at a fixed time, with the variable as given.
std::vector<int> startUpDraws(const char* variable) {
  DoorContextScope scope;
  FakeClock clock(2026, 12, 16, 10, 0, 0);
  clock.advanceMs(1234);
  scope.context().setClock(&clock);
  if (variable) setenv("DOORS_RANDOM_SEED", variable, 1);
  else unsetenv("DOORS_RANDOM_SEED");
  seedRandomFromClock();
  unsetenv("DOORS_RANDOM_SEED");
  return draws();
}

std::vector<int> seededDraws(std::uint32_t seed) {
  DoorContextScope scope;
  seedRandom(seed);
  return draws();
}

TEST(RandomSeed, ANumberFixesTheSeed) {
  EXPECT_EQ(startUpDraws("1995"), seededDraws(1995));
  EXPECT_EQ(startUpDraws("4294967295"), seededDraws(4294967295u));
  EXPECT_NE(startUpDraws("1995"), startUpDraws(nullptr));
}

TEST(RandomSeed, AnythingElseLeavesTheSeedToTheClock) {
  const std::vector<int> fromClock = startUpDraws(nullptr);
  for (const char* variable : {"", "abc", "12x", "-3", "4294967296", " 7"})
    EXPECT_EQ(startUpDraws(variable), fromClock) << '"' << variable << '"';
}

}  // namespace

/*
 * Tests the race model: the writes that draw each step of a horse around the track, how frames
 * wipe earlier ones, finished horses standing still, place bookkeeping in RaceState, and the
 * seeded simulation of a finish order. simulateFinishOrder draws from the source that seedRandom
 * resets, so the same seed repeats a race.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/DoorContext.h"
#include "engine/Random.h"
#include "game/RaceModel.h"

using namespace engine;

using namespace gallop;

namespace {

TEST(RaceModel, StepFramesFollowTheTrack) {
  struct Case {
    int horse, step;
    std::vector<FrameWrite> writes;
  };
  // Writes are column, row, text. A horse runs right along row 15 plus its number to column 78,
  // turns onto row 14 minus its number and runs left to column 2, then comes back onto the lower
  // row running right. Step 0 and step 177 draw nothing.
  const Case cases[] = {
      {1, 1, {{35, 16, " ~/\\^"}}},
      {1, 2, {{36, 16, " ~<>^"}}},
      {7, 41, {{75, 22, " ~/\\^"}}},
      {2, 42, {{76, 17, " ~/\\"}}},
      {2, 43, {{77, 17, " ~<"}}},
      {2, 44, {{78, 17, " ~"}}},
      {2, 45, {{76, 17, "    "}, {78, 12, "^"}}},
      {2, 46, {{77, 12, "^<"}}},
      {2, 47, {{76, 12, "^/\\"}}},
      {2, 48, {{75, 12, "^<>~"}}},
      {3, 49, {{74, 11, "^/\\~ "}}},
      {3, 60, {{63, 11, "^<>~ "}}},
      {3, 121, {{2, 11, "^/\\~ "}}},
      {4, 122, {{2, 10, "<>~ "}}},
      {4, 123, {{2, 10, "\\~ "}}},
      {4, 124, {{2, 10, "~ "}}},
      {4, 125, {{2, 10, " "}}},
      {4, 126, {{2, 19, "^"}}},
      {4, 127, {{2, 19, "\\^"}}},
      {4, 128, {{2, 19, "<>^"}}},
      {4, 129, {{2, 19, "~/\\^"}}},
      {4, 130, {{2, 19, "  "}, {3, 19, " ~<>^"}}},
      {5, 131, {{4, 20, " ~/\\^"}}},
      {5, 176, {{49, 20, " ~<>^"}}},
      {5, 0, {}},
      {5, 177, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepFrames(c.horse, c.step), c.writes) << "horse " << c.horse << " step " << c.step;
  }
}

// Drawing every step of one horse on a blank track leaves nothing behind but
// the horse itself just past the finish: each frame wipes the one before.
TEST(RaceModel, AHorseLeavesNoTrail) {
  for (int horse = 1; horse <= kHorses; ++horse) {
    std::array<std::string, 26> rows;
    // Rows 0 to 25 of 81 characters let a column index the string directly; row 0 and column 0 go
    // unused.
    rows.fill(std::string(81, ' '));
    auto put = [&](int column, int row, const std::string& text) {
      for (std::size_t i = 0; i < text.size(); ++i) rows[row][column + i] = text[i];
    };
    // The gate picture fills columns 36 to 39, which step 1's write at column 35 covers, starting
    // with a blank.
    put(36, 15 + horse, "~\xD6\xB7^");  // standing at the gate
    for (int step = 1; step <= kLastStep + 1; ++step)
      for (const FrameWrite& w : stepFrames(horse, step)) {
        ASSERT_GE(w.column, 1);
        ASSERT_LE(w.column + static_cast<int>(w.text.size()) - 1, 79) << "step " << step;
        put(w.column, w.row, w.text);
      }
    // Step 176 writes at column 49 starting with a blank, so the horse ends at columns 50 to 53.
    std::string expectedLower(81, ' ');
    expectedLower.replace(50, 4, "~<>^");
    EXPECT_EQ(rows[15 + horse], expectedLower) << "horse " << horse;
    // The upper row the horse ran back along must be wiped completely.
    EXPECT_EQ(rows[14 - horse], std::string(81, ' ')) << "horse " << horse;
  }
}

TEST(RaceModel, FinishedHorseDoesNotMove) {
  RaceState race;
  race.horse(3).position = kLastStep + 1;
  race.horse(3).finished = true;
  // A finished horse is not moved and stepHorse returns false; horse 4, starting at 0, moves to 1
  // and returns true.
  EXPECT_FALSE(stepHorse(race, 3));
  EXPECT_EQ(race.horse(3).position, kLastStep + 1);
  EXPECT_TRUE(stepHorse(race, 4));
  EXPECT_EQ(race.horse(4).position, 1);
}

TEST(RaceModel, PlacesAndProgress) {
  RaceState race;
  EXPECT_EQ(race.firstFreePlace(), 1);
  // finishOrder holds horse numbers by place, with 0 for an empty place, so horses 6 and 2 leave
  // place 3 as the first free one.
  race.finishOrder = {6, 2, 0, 0, 0, 0, 0};
  EXPECT_EQ(race.firstFreePlace(), 3);
  EXPECT_EQ(race.placeOf(2), 2);
  EXPECT_EQ(race.placeOf(5), 0);
  for (HorseState& h : race.horses) h.position = kFinishColumnStep + 1;
  // A horse exactly at kFinishColumnStep is not past it; every horse must be strictly beyond.
  race.horse(7).position = kFinishColumnStep;
  EXPECT_FALSE(race.everyHorsePast(kFinishColumnStep));
  race.horse(7).position = kFinishColumnStep + 1;
  EXPECT_TRUE(race.everyHorsePast(kFinishColumnStep));
  EXPECT_FALSE(race.everyHorseHome());
  race.resetHorses();
  EXPECT_EQ(race.firstFreePlace(), 1);
  EXPECT_EQ(race.horse(7).position, 0);
}

TEST(RaceModel, SimulatedRaceIsAPermutationFixedBySeed) {
  DoorContextScope context;
  for (std::uint32_t seed : {1u, 42u, 2026u}) {
    seedRandom(seed);
    const auto order = simulateFinishOrder();
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Every seed must give each of the seven horses exactly once.
    EXPECT_EQ(sorted, (std::array<std::uint8_t, kHorses>{1, 2, 3, 4, 5, 6, 7}));
    seedRandom(seed);
    EXPECT_EQ(simulateFinishOrder(), order);
  }
}

}  // namespace

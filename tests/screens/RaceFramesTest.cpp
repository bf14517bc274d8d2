// A race cut into frames by the door's ticks: one frame per five moves while
// every horse runs, slower moves once horses are home, and the door's pauses
// held as long as it makes them.
#include <gtest/gtest.h>

#include <string>

#include "support/VtermScreen.h"
#include "tools/screens/RaceFrames.h"

namespace {

using screens::Frame;

// One tick as the door sends it: the horse's colour, black, its lane.
std::string tick(int horse, int column) {
  return "\x1b[;1;3" + std::to_string(horse % 8) + "m\x1b[40m\x1b[" + std::to_string(15 + horse) + ";" +
         std::to_string(column) + "f ~<>^";
}

std::string label(const char* text, int horse) {
  return "\x1b[;1;36m\x1b[44m\x1b[5;4f" + std::string(text) + std::to_string(horse);
}

std::vector<Frame> cut(const std::string& race) {
  VtermScreen screen;
  return screens::raceFrames(screen, race);
}

TEST(RaceFrames, FiveMovesAFrameWhileEveryHorseRuns) {
  std::string race;
  for (int i = 0; i < 20; ++i) race += tick(i % 7 + 1, 10 + i);
  const std::vector<Frame> frames = cut(race);
  ASSERT_EQ(frames.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(frames[i].ms, 100) << i;
  EXPECT_EQ(frames.back().ms, 100 + 4000);  // the last one stays
  EXPECT_EQ(frames.back().fed, race.size());
  // Each frame is cut just before a tick, and shows every move before it.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(race.compare(frames[i].fed, 6, "\x1b[;1;3"), 0) << i;
  // The last move: horse 6 at column 29 of row 21, its "~" a column on.
  EXPECT_EQ(frames.back().cells[(20 * 80 + 29) * 2], '~');
}

TEST(RaceFrames, MovesComeSlowerOnceHorsesAreHome) {
  std::string race = label("WIN: #", 1) + label("PLACE: #", 2) + label("SHOW: #", 3);
  for (int i = 0; i < 8; ++i) race += tick(4 + i % 4, 10 + i);
  // With three of seven home, a move takes 7/4 ticks: 35 ms.
  const std::vector<Frame> frames = cut(race);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].ms, 105);
  EXPECT_EQ(frames[1].ms, 105);
  EXPECT_EQ(frames[2].ms, 70 + 4000);
}

TEST(RaceFrames, TheDoorsPausesAreHeldByTheirTexts) {
  const std::string gate = "\x1b[10;31f\x1b[10;30f\x1b[;1;37m";
  const std::string race = gate + "\x1b[40mAnnnnnnnnd They're OFF\x1b[;1;37m\x1b[40m!\x1b[10;30f          " + tick(1, 36) + tick(2, 36) +
                           "\x1b[;1;37m\x1b[44m\x1b[5;68fSeventh: #4\x1b[22;50f ~" +
                           "\x1b[10;25fYour Horse WON, you win $50!\x1b[10;25f        " + "\x1b[10;30fRace Again";
  const std::vector<Frame> frames = cut(race);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].ms, 1000);  // at the gate
  EXPECT_EQ(frames[0].fed, gate.size());
  EXPECT_EQ(frames[1].ms, 600);  // "They're OFF!"
  EXPECT_NE(frames[1].cells.find("O\x0F" "F\x0F" "F\x0F" "!"), std::string::npos);
  EXPECT_EQ(frames[2].ms, 40 + 500);  // two ticks, then every horse home
  EXPECT_EQ(frames[3].ms, 1500);      // the payoff
  EXPECT_EQ(frames[4].ms, 4000);
  EXPECT_EQ(frames[4].fed, race.size());
}

}  // namespace

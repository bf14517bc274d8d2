#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/ProcessExit.h"
#include "engine/Random.h"
#include "engine/Session.h"
#include "game/GameState.h"
#include "game/RaceLoop.h"
#include "game/RaceScreen.h"
#include "support/FakeClock.h"
#include "support/FakeKeyboard.h"
#include "support/FakeLink.h"
#include "support/VtermScreen.h"

using namespace engine;

using namespace gallop;

namespace {

constexpr int kHorseColor[8] = {0, 11, 10, 9, 14, 13, 12, 15};

class RaceScreenTest : public ::testing::Test {
 protected:
  RaceScreenTest() {
    doorContext().setClock(&clock);
  }

  VtermScreen& screen() {
    vt.feed(caller->takeSent());
    return vt;
  }

  DoorContextScope contextScope;
  FakeClock clock;
  FakeKeyboard keyboard{doorContext().console};
  FakeCaller caller;
  VtermScreen vt;
};

TEST_F(RaceScreenTest, TrackStatusBoxLabelsAndValues) {
  PlayerRecord player;
  player.racesToday = 3;
  player.racesPerDay = 5;
  player.bankroll = 1234567.89;
  RaceState race;
  race.currentBet = 2'000'000'000;
  race.chosenHorse = 6;
  drawTrack();
  showRaceStatus(race, player);
  VtermScreen& s = screen();

  EXPECT_EQ(s.text(32, 1, 21), "[Meadowlark Run 2.0 ]") << s.dump();
  EXPECT_EQ(s.foreground(33, 1), 15);
  EXPECT_EQ(s.background(33, 1), 1);
  struct Label {
    int column, row;
    const char* text;
  };
  const Label labels[] = {{5, 2, "Current Bet  :"}, {45, 2, "Current Race :"}, {64, 2, "of"},
                          {11, 3, "Horse  :"},       {49, 3, "BankRoll :"}};
  for (const Label& l : labels) {
    EXPECT_EQ(s.text(l.column, l.row, static_cast<int>(std::string(l.text).size())), l.text);
    EXPECT_EQ(s.foreground(l.column, l.row), 10) << l.text;  // green on blue
    EXPECT_EQ(s.background(l.column, l.row), 1) << l.text;
  }
  for (auto [column, row, sign] : {std::tuple{20, 2, '$'}, {20, 3, '#'}, {60, 3, '$'}}) {
    EXPECT_EQ(s.at(column, row), sign);
    EXPECT_EQ(s.foreground(column, row), 15);
  }
  EXPECT_EQ(s.text(22, 2, 14), "2,000,000,000 ");
  EXPECT_EQ(s.text(22, 3, 2), "6 ");
  EXPECT_EQ(s.text(60, 2, 4), "3   ");
  EXPECT_EQ(s.text(67, 2, 2), "5 ");
  EXPECT_EQ(s.text(62, 3, 10), "1,234,567 ");
  EXPECT_EQ(s.foreground(62, 3), 15);
  EXPECT_EQ(s.at(79, 2), '\xBA');  // the values stay inside the box
  for (int column = 2; column <= 79; ++column) ASSERT_EQ(s.background(column, 5), 4) << column;
  for (int row : {6, 14, 15, 23}) {  // grass, rails and border run the whole width
    EXPECT_NE(s.at(2, row), ' ') << row;
    EXPECT_NE(s.at(79, row), ' ') << row;
  }
}

TEST_F(RaceScreenTest, GateWithStandingHorses) {
  RaceState race;
  race.horse(2).position = 99;
  race.finishOrder[0] = 4;
  drawTrack();
  setStartingGate(race);
  EXPECT_EQ(race.horse(2).position, 0);
  EXPECT_EQ(race.firstFreePlace(), 1);
  VtermScreen& s = screen();
  for (int k = 1; k <= kHorses; ++k) {
    const int row = 15 + k;
    EXPECT_EQ(s.text(36, row, 4), "~\xD6\xB7^") << k;
    EXPECT_EQ(s.foreground(36, row), kHorseColor[k]) << k;
    EXPECT_EQ(s.text(40, row, 3), std::string("\xDE") + char('0' + k) + "\xDD") << k;
    EXPECT_EQ(s.foreground(41, row), 0) << k;  // the number in black on grey
    EXPECT_EQ(s.background(41, row), 7) << k;
  }
}

TEST_F(RaceScreenTest, HorsesFramesAsTheyRun) {
  RaceState race;
  drawTrack();
  setStartingGate(race);
  for (int i = 0; i < 5; ++i) advanceHorse(race, 3);
  for (int i = 0; i < 60; ++i) advanceHorse(race, 2);
  VtermScreen& s = screen();
  EXPECT_EQ(s.text(39, 18, 5), " ~/\\^");
  EXPECT_EQ(s.foreground(41, 18), 9);
  EXPECT_EQ(s.text(63, 12, 5), "^<>~ ");  // upper lane of horse 2, running left
  EXPECT_EQ(s.foreground(63, 12), 10);
  EXPECT_EQ(s.text(35, 17, 45), std::string(45, ' '));  // nothing left behind on its lower lane
  EXPECT_EQ(s.text(36, 16, 4), "~\xD6\xB7^");           // horse 1 has not moved
}

// Runs a race with a seeded generator; the drawn race agrees with the
// simulation and the screen.
TEST_F(RaceScreenTest, WholeRaceEndsAsSimulated) {
  for (bool bells : {true, false}) {
    seedRandom(99);
    const auto expected = simulateFinishOrder();
    seedRandom(99);
    RaceState race;
    drawTrack();
    setStartingGate(race);
    const std::int64_t before = clock.sleptMs();
    runRace(race, bells);
    EXPECT_EQ(race.finishOrder, expected);
    // 600 ms for the start, 20 ms a tick, and at least 176 ticks a horse.
    EXPECT_GE(clock.sleptMs() - before, 600 + 20 * 176 * kHorses);

    const std::string sent = caller->sent;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\x07'), bells ? 7 : 0);
    const int bellsBefore = vt.bells();
    VtermScreen& s = screen();
    struct Label {
      int column;
      const char* text;
    };
    const Label labels[] = {{4, "WIN: #"},     {13, "PLACE: #"}, {24, "SHOW: #"},    {34, "Fourth: #"},
                            {46, "Fifth: #"}, {57, "Sixth: #"}, {68, "Seventh: #"}};
    for (int place = 1; place <= kHorses; ++place) {
      const int horse = expected[place - 1];
      const std::string text = std::string(labels[place - 1].text) + char('0' + horse);
      EXPECT_EQ(s.text(labels[place - 1].column, 5, static_cast<int>(text.size())), text) << s.row(5);
      EXPECT_EQ(s.foreground(labels[place - 1].column, 5), kHorseColor[horse]);
      EXPECT_EQ(s.background(labels[place - 1].column, 5), 4);
    }
    for (int k = 1; k <= kHorses; ++k) {
      const int row = 15 + k;
      EXPECT_EQ(s.text(50, row, 6), std::string("~\xD6\xB7^ ") + char('0' + k)) << s.row(row);
      EXPECT_EQ(s.at(57, row), '\xB0');
      EXPECT_EQ(s.text(9, 14 - k, 66), std::string(66, ' ')) << "upper lane " << k;
    }
    EXPECT_EQ(s.bells() - bellsBefore, bells ? 7 : 0);
  }
}

// The finish column goes up once, and only after every horse has run past
// step 85 (each horse's step 86 is drawn at column 37 of its upper lane).
TEST_F(RaceScreenTest, FinishColumnDrawnOnceWhenAllArePast) {
  seedRandom(5);
  RaceState race;
  drawTrack();
  setStartingGate(race);
  caller->takeSent();
  runRace(race, false);
  const std::string sent = caller->sent;
  // Lane 1 of the finish column: white post, then "F" in black on grey.
  const std::string marker = "\xDE\x1b[;30m\x1b[47mF";
  const std::size_t at = sent.find(marker);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(sent.find(marker, at + 1), std::string::npos);
  for (int k = 1; k <= kHorses; ++k) {
    const std::string step86 = "\x1b[" + std::to_string(14 - k) + ";37f";
    const std::size_t drawn = sent.find(step86);
    ASSERT_NE(drawn, std::string::npos) << k;
    EXPECT_LT(drawn, at) << "horse " << k << " had not passed step 85";
  }
}

// A caller who hangs up during the race ends the door at once (code 1),
// rather than after the rest of the race has been drawn for nobody.
TEST_F(RaceScreenTest, HangUpDuringTheRaceEndsAtOnce) {
  seedRandom(3);
  RaceState race;
  drawTrack();
  setStartingGate(race);
  FakeLink* link = &caller.link();
  clock.at(clock.elapsedMs() + 2000, [link] { link->connected = false; });
  int code = -1;
  try {
    runRace(race, false);
  } catch (const SessionExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_LT(clock.elapsedMs(), 3000);
  EXPECT_FALSE(race.everyHorseHome());
}

}  // namespace

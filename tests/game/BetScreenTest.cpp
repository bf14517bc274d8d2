/*
 * Drives takeBet through a fake caller and a fake clock, checking what the caller saw. The fixture
 * starts a 60-minute session at the fake clock's current time and installs that clock. Then bet()
 * draws a fresh track, queues the typed keys and runs the bet. It captures the screen twice: once
 * at a chosen fake time during the bet, and once from everything sent by the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "game/Bet.h"
#include "game/RaceScreen.h"
#include "support/FakeClock.h"
#include "support/FakeKeyboard.h"
#include "support/FakeLink.h"
#include "support/VtermScreen.h"

using namespace engine;

using namespace gallop;

namespace {

class BetScreenTest : public ::testing::Test {
 protected:
  // The session's start is taken from the fake clock, so the 60 allowed minutes are counted from
  // the test's own time.
  BetScreenTest() {
    session().door.minutesAllowed = 60;
    const console::LocalTime t = clock.now();
    session().engine.startHour = static_cast<std::uint16_t>(t.hour);
    session().engine.startMinute = static_cast<std::uint16_t>(t.minute);
    session().engine.startSecond = static_cast<std::uint16_t>(t.second);
    doorContext().setClock(&clock);
  }

  // Takes the bet from the typed keys on a fresh track; shot is what the
  // caller saw at `shotAtMs` into the bet.
  void bet(const std::string& keys, double bankroll, int shotAtMs = 100) {
    // Output from earlier bets in the same test must not count, because the limit cases check that
    // the bet prompt appears once per call.
    caller->takeSent();
    drawTrack();
    setStartingGate(race);
    caller->type(keys);
    shotScreen = std::make_unique<VtermScreen>();
    afterScreen = std::make_unique<VtermScreen>();
    const std::int64_t start = clock.elapsedMs();
    // Runs when the fake clock reaches that time inside takeBet, so the shot holds only what had
    // been sent by then.
    clock.at(start + shotAtMs, [this] { shotScreen->feed(caller->sent); });
    takeBet(race, bankroll);
    afterScreen->feed(caller->sent);
  }
  // Steps one character past each match, so overlapping matches are counted too.
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  DoorContextScope contextScope;
  FakeClock clock;
  FakeKeyboard keyboard{doorContext().console};
  FakeCaller caller;
  RaceState race;
  std::unique_ptr<VtermScreen> shotScreen, afterScreen;
  // The screen during the bet (at the shot's time) and after it.
  VtermScreen& shot() { return *shotScreen; }
  VtermScreen& after() { return *afterScreen; }
};

TEST_F(BetScreenTest, RefusedAmountsAskAgain) {
  // Three refusals ("abc", "0", "-1000"), then "1.5" taken as 1, then horse 4.
  bet("abc\r0\r-1000\r1.5\r4", 1000);
  EXPECT_EQ(race.currentBet, 1);
  EXPECT_EQ(race.chosenHorse, 4);
  EXPECT_EQ(count(caller->sent, "Bet must be more than "), 3);
  EXPECT_NE(caller->sent.find("-1,000"), std::string::npos);  // grouped as typed
  // At 100 ms the first refusal is on row 10. The 22-character prefix, the dollar sign and the
  // typed text each have their own foreground.
  EXPECT_EQ(shot().text(30, 10, 27), "Bet must be more than $abc!") << shot().dump();
  EXPECT_EQ(shot().foreground(30, 10), 14);
  EXPECT_EQ(shot().foreground(52, 10), 15);
  EXPECT_EQ(shot().foreground(53, 10), 9);
  EXPECT_EQ(after().row(10), std::string(80, ' ')) << after().dump();
  // 3 × 1500 + 700 + 600 = 5800 ms of fake sleep at least.
  EXPECT_GE(clock.sleptMs(), 3 * 1500 + 700 + 600);
}

TEST_F(BetScreenTest, AmountsAboveTheLimits) {
  struct Case {
    const char* keys;
    double bankroll;
    std::int32_t bet;
    const char* message;
  };
  const Case cases[] = {
      {"5000\r1", 1000.75, 1000, "Maximum bet is $1000, defaulting."},
      {"3000000000\r2", 5, 5, "Maximum bet is $5, defaulting."},
      {"3000000000\r2", 3e9, 2'000'000'000, "Maximum bet is $2,000,000,000, defaulting."},
      {"1e999\r3", 1e12, 2'000'000'000, "Maximum bet is $2,000,000,000, defaulting."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    bet(c.keys, c.bankroll);
    EXPECT_EQ(race.currentBet, c.bet);
    const std::string message = c.message;
    // One extra column is read so the cell after the message is shown to be blank.
    EXPECT_EQ(shot().text(25, 10, static_cast<int>(message.size()) + 1), message + " ") << shot().dump();
    EXPECT_EQ(count(caller->sent, "Place your bet"), 1);  // not asked again
  }
}

TEST_F(BetScreenTest, HorsePromptTakesOnlyOneToSeven) {
  // After the bet of 10, the keys "x", "0", "8" and "Q" are ignored at the horse prompt; "5" is
  // taken. The shot at 800 ms shows the echoed choice.
  bet("10\rx08Q5", 1000, 800);
  EXPECT_EQ(race.chosenHorse, 5);
  const std::string prompt = "Select Horse to bet on [1-7] : Horse # 5 ";
  EXPECT_EQ(shot().text(25, 10, static_cast<int>(prompt.size())), prompt) << shot().dump();
  EXPECT_EQ(after().row(10), std::string(80, ' '));
}

// What the caller typed is shown (grouped like money, as it is), never
// obeyed: a colour code in it does not clear the screen.
TEST_F(BetScreenTest, TypedColourCodesAreShownNotObeyed) {
  // The typed "^\CL" is refused, since it holds no number; "7" is then taken as the bet and "1" as
  // the horse.
  bet("^\\CL\r7\r1", 1000);
  EXPECT_EQ(shot().text(30, 10, 29), "Bet must be more than $^,\\CL!") << shot().dump();
  // Row 2 still shows the bet line, so nothing in the echoed text acted as a screen clear.
  EXPECT_NE(shot().row(2).find("Current Bet"), std::string::npos) << "the screen was cleared";
  EXPECT_EQ(race.currentBet, 7);
}

}  // namespace

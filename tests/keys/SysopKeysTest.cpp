// The sysop's function keys, pressed on the local keyboard while the door
// waits for a key.
#include "engine/TimeLimit.h"
#include "KeysFixture.h"
#include "engine/KeyInput.h"
#include "engine/StatusBar.h"

using namespace engine;

namespace {

// Extended key codes passed to pressExtended.
enum { F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F7 = 65, F8 = 66, F10 = 68 };

using SysopKeys = CallerFixture;

TEST_F(SysopKeys, F7AddsFiveMinutesEachTime) {
  keyboard.pressExtended(F7);
  keyboard.pressExtended(F7);
  callerTypesAt(1000, "k");
  EXPECT_EQ(readKey(), 'k');
  // Each F7 adds 5 to minutesAdjust, and minutesLeft rises by the same 10.
  EXPECT_EQ(session().engine.minutesAdjust, 10);
  EXPECT_EQ(minutesLeft(), 70);
}

TEST_F(SysopKeys, F8TakesFiveMinutesAndTheClockShowsIt) {
  session().door.minutesAllowed = 30;
  // With 30 minutes allowed and 10 minutes 1 second gone, the clock shows 19:59.
  clock.advanceMs(10 * 60 * 1000 + 1000);
  refreshStatusBar(0);
  EXPECT_EQ(screenText(74, 25, 5), "19:59");

  keyboard.pressExtended(F8);
  clock.at(clock.elapsedMs() + 1000, [this] { callerTypes("b"); });
  EXPECT_EQ(readKey(), 'b');
  // F8 brings it to 30 − 10 − 5 = 15 minutes. One more second passes while readKey waits, so the
  // clock shows 14:58.
  EXPECT_EQ(minutesLeft(), 15);
  EXPECT_EQ(screenText(74, 25, 5), "14:58");
}

TEST_F(SysopKeys, F8EndsTheSessionWhenItTakesTheLastMinutes) {
  session().door.minutesAllowed = 2;
  keyboard.pressExtended(F8);
  // Taking 5 of 2 minutes ends the session before any time passes. Both minutesAllowed and
  // minutesAdjust read 0 afterwards.
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  EXPECT_EQ(clock.elapsedMs(), 0);
  EXPECT_EQ(session().door.minutesAllowed, 0);
  EXPECT_EQ(session().engine.minutesAdjust, 0);
  EXPECT_NE(callerSaw().find("( *** User Time limit Has Expired *** )\n\r\r\n"), std::string::npos);
}

TEST_F(SysopKeys, F10ThrowsTheCallerOut) {
  keyboard.pressExtended(F10);
  EXPECT_EQ(exitCodeOf([] { readKey(); }), 1);
  // F10 ends the wait with code 1 after exactly one clock second.
  EXPECT_EQ(clock.elapsedMs(), 1000);
  EXPECT_NE(callerSaw().find("\r\n\r\nSorry, the SYSOP has terminated Meadowlark Run!\n\r"), std::string::npos);
}

// The keys are pressed in order. page is the page expected at the end, and requests marks which of
// pages 2, 3 and 4 is still requested.
struct PageCase {
  std::vector<int> keys;
  int page;
  bool requests[3];
};

class StatusPageKeys : public KeysFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(StatusPageKeys, SwitchThePages) {
  for (int k : GetParam().keys) {
    keyboard.pressExtended(k);
    // A caller key after each press lets readKey return. Then a second passes and the bar
    // refreshes, so each press is drawn in turn.
    keyboard.type("k");
    EXPECT_EQ(readKey(), 'k');
    clock.advanceMs(1000);
    refreshStatusBar(0);
  }
  const bool* r = GetParam().requests;
  EXPECT_EQ(statusPage(), GetParam().page);
  // The first true entry maps to page 2, 3 or 4; with none set, 0 is expected.
  EXPECT_EQ(requestedStatusPage(), r[0] ? 2 : r[1] ? 3 : r[2] ? 4 : 0);
}

// F1 alone gives page 1 and twice gives 0. F2 gives 2, F3 after F2 gives 3, F4 gives 4 after F1,
// and F1 after F2 returns to 0.
INSTANTIATE_TEST_SUITE_P(Keys, StatusPageKeys,
                         ::testing::Values(PageCase{{F1}, 1, {false, false, false}},
                                           PageCase{{F1, F1}, 0, {false, false, false}},
                                           PageCase{{F2}, 2, {true, false, false}},
                                           PageCase{{F2, F3}, 3, {false, true, false}},
                                           PageCase{{F1, F4}, 4, {false, false, true}},
                                           PageCase{{F2, F1}, 0, {false, false, false}}));

TEST_F(SysopKeys, F5OpensChatAndTheWaitGoesOnAfterIt) {
  keyboard.pressExtended(F5);
  keyboard.type("hi");
  // The chat takes "hi" and the CTRL-X, so readKey returns the 'k' typed after them.
  keyboard.press(24);  // CTRL-X ends the chat
  keyboard.type("k");
  EXPECT_EQ(readKey(), 'k');
  EXPECT_FALSE(session().engine.inChat);
  EXPECT_NE(callerSaw().find("CTRL-W to Clear Window"), std::string::npos);
}

}  // namespace

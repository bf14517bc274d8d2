// Pause prompts: each style shows itself, waits for one key that was typed
// after it appeared, and leaves its area blank with the cursor and colours
// as it found them.
#include <set>

#include "KeysFixture.h"
#include "engine/DoorContext.h"
#include "engine/Output.h"
#include "engine/Prompts.h"
#include "engine/StatusBar.h"

using namespace engine;

namespace {

// The parameter is the pause style passed to pausePrompt.
class PauseStyles : public CallerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PauseStyles, LeaveTheirAreaBlankAndTheConsoleAsFound) {
  const int row = 10;
  setColor(14, 1);
  gotoXY(1, row);
  callerTypes("z");  // typed before the prompt: must not end it
  bool drawn = false;
  // At 2000 ms the caller has not yet answered, so the prompt row must show something.
  clock.at(2000, [&] { drawn = !rowBlank(row); });
  callerTypesAt(3000, "k");

  pausePrompt(GetParam());

  EXPECT_TRUE(drawn);
  // The prompt ends no sooner than the 3000 ms key and within about a second of it.
  EXPECT_GE(clock.elapsedMs(), 3000);
  EXPECT_LT(clock.elapsedMs(), 4100);
  EXPECT_TRUE(rowBlank(row)) << rowText(row);
  EXPECT_TRUE(rowBlank(row + 1)) << rowText(row + 1);
  // The cursor is back where gotoXY put it, and the colours are those set before the prompt.
  EXPECT_EQ(doorContext().console.whereX(), 1);
  EXPECT_EQ(doorContext().console.whereY(), row);
  EXPECT_EQ(foreColor(), 14);
  EXPECT_EQ(backColor(), 1);
  EXPECT_TRUE(caller->input.empty());
}
// Style 255 is run with 0 through 13 and must meet the same rules.
INSTANTIATE_TEST_SUITE_P(Styles, PauseStyles, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 255));

using PausePrompt = CallerFixture;

// The sample starts two columns left of the cursor. Its two leading blanks show the text begins
// exactly at column 20, and the four after it show the row is blank there.
TEST_F(PausePrompt, StyleOneShowsPausedInBracketsAndErasesTwelveColumns) {
  gotoXY(20, 5);
  std::string shown;
  clock.at(1500, [&] { shown = screenText(18, 5, 16); });
  callerTypesAt(2000, "k");
  pausePrompt(1);
  EXPECT_EQ(shown, "  [ PAUSED ]    ");
  EXPECT_TRUE(rowBlank(5));
  EXPECT_EQ(doorContext().console.whereX(), 20);
}

// The prompt starts at column 70 of row 24. Row 1 keeps its marker, which shows the erasure did
// not scroll the screen.
TEST_F(PausePrompt, ErasureNearTheRightEdgeNeitherWrapsNorScrolls) {
  useStyle(0);
  gotoXY(1, 1);
  sendText("marker");
  gotoXY(70, 24);
  callerTypesAt(1000, "k");
  pausePrompt(1);
  EXPECT_EQ(screenText(1, 1, 6), "marker");
  EXPECT_TRUE(rowBlank(24, 70));
  EXPECT_EQ(doorContext().console.whereX(), 70);
  EXPECT_EQ(doorContext().console.whereY(), 24);
}

class SysopKeyDuringPrompt : public CallerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SysopKeyDuringPrompt, IsActedOnAndThePromptKeepsWaiting) {
  // Extended code 60 is pressed at 1000 ms. statusPage ends at 2, and the prompt still lasts until
  // the caller's key at 3000 ms.
  clock.at(1000, [this] { keyboard.pressExtended(60); });  // F2
  callerTypesAt(3000, "k");
  pausePrompt(GetParam());
  EXPECT_GE(clock.elapsedMs(), 3000);
  EXPECT_EQ(statusPage(), 2);
}
INSTANTIATE_TEST_SUITE_P(Styles, SysopKeyDuringPrompt, ::testing::Values(1, 9));

TEST_F(PausePrompt, HangUpDuringAnAnimationEndsTheSession) {
  clock.at(1500, [this] { caller->connected = false; });
  // The hang-up at 1500 ms must end style 7 within 100 ms, with exit code 1.
  EXPECT_EQ(exitCodeOf([] { pausePrompt(7); }), 1);
  EXPECT_LT(clock.elapsedMs(), 1600);
}

TEST_F(PausePrompt, IdleLimitEndsAnAnimatedPrompt) {
  // No key ever comes. The idle limit must end the session between four minutes and five minutes
  // plus three seconds, and send its text to the caller.
  EXPECT_EQ(exitCodeOf([] { pausePrompt(12); }), 1);
  EXPECT_GE(clock.elapsedMs(), 4 * 60 * 1000);
  EXPECT_LE(clock.elapsedMs(), 5 * 60 * 1000 + 3000);
  EXPECT_NE(callerSaw().find("User KeyBoard Input Time Has Been Exceeded!!!"), std::string::npos);
}

// In 500 draws every foreground from 1 to 14 must appear, always on background 0.
TEST_F(PausePrompt, RandomColourIsNeverBlackNorWhiteOnBlack) {
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    randomColor();
    ASSERT_GE(foreColor(), 1);
    ASSERT_LE(foreColor(), 14);
    ASSERT_EQ(backColor(), 0);
    seen.insert(foreColor());
  }
  EXPECT_EQ(seen.size(), 14u);
}

}  // namespace

#include <gtest/gtest.h>

#include "ScreenText.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/LocalDisplay.h"

namespace {

class ConsoleScreen : public ::testing::Test {
 protected:
  void SetUp() override { resetLocalScreen(); }
  void TearDown() override { resetLocalScreen(); }
};

TEST_F(ConsoleScreen, WritesWrapAtTheWindowsRightEdge) {
  localWindow(10, 5, 20, 8);
  localWriteText("0123456789AB");
  EXPECT_EQ(rowText(5, 10, 20), "0123456789A");
  EXPECT_EQ(rowText(6, 10, 11), "B ");
  EXPECT_EQ(localScreen().cell(21, 5).ch, ' ');  // nothing outside the window
  EXPECT_EQ(localWhereX(), 2);
  EXPECT_EQ(localWhereY(), 2);
}

TEST_F(ConsoleScreen, LineFeedAtTheWindowsBottomScrollsOnlyTheWindow) {
  fillRowsWithLetters();
  CurrentAttr = 0x1F;
  localWindow(1, 3, 80, 10);
  localGotoXY(5, 8);
  localWriteByte(10);
  EXPECT_EQ(localWhereX(), 5);  // a line feed keeps the column
  EXPECT_EQ(localWhereY(), 8);
  EXPECT_EQ(rowText(2), std::string(80, 'b'));
  EXPECT_EQ(rowText(3), std::string(80, 'd'));
  EXPECT_EQ(rowText(9), std::string(80, 'j'));
  EXPECT_EQ(rowText(10), std::string(80, ' '));
  EXPECT_EQ(localScreen().cell(1, 10).attr, 0x1F);
  EXPECT_EQ(rowText(11), std::string(80, 'k'));
}

TEST_F(ConsoleScreen, WritingTheWindowsLastCellScrollsIt) {
  fillRowsWithLetters();
  localWindow(1, 1, 80, 24);
  localGotoXY(80, 24);
  localWriteByte('Z');
  EXPECT_EQ(rowText(1), std::string(80, 'b'));
  EXPECT_EQ(rowText(23, 80, 80), "Z");
  EXPECT_EQ(rowText(24), std::string(80, ' '));
  EXPECT_EQ(rowText(25), std::string(80, 'y'));
  EXPECT_EQ(localWhereX(), 1);
  EXPECT_EQ(localWhereY(), 24);
}

TEST_F(ConsoleScreen, WithoutLastCellScrollTheWrapWaitsForTheNextByte) {
  fillRowsWithLetters();
  localGotoXY(80, 25);
  localSetLastCellScroll(false);
  localWriteByte('Z');
  localSetLastCellScroll(true);
  EXPECT_EQ(rowText(1), std::string(80, 'a'));
  EXPECT_EQ(rowText(25, 79, 80), "yZ");
  EXPECT_EQ(localWhereX(), 80);
  EXPECT_EQ(localWhereY(), 25);
  localWriteByte('!');  // now the screen scrolls and the byte starts the new row
  EXPECT_EQ(rowText(1), std::string(80, 'b'));
  EXPECT_EQ(rowText(25), "!" + std::string(79, ' '));
}

TEST_F(ConsoleScreen, ControlBytes) {
  localWriteText("abcdef");
  localWriteByte(8);
  EXPECT_EQ(localWhereX(), 6);
  EXPECT_EQ(rowText(1, 1, 6), "abcdef");  // backspace moves, it does not erase
  localWriteByte(13);
  EXPECT_EQ(localWhereX(), 1);
  localWriteByte(8);
  EXPECT_EQ(localWhereX(), 1);  // never past column 1
  localWriteByte(7);
  EXPECT_EQ(rowText(1, 1, 6), "abcdef");
  EXPECT_EQ(localWhereX(), 1);
  localWriteByte(1);
  localWriteByte(9);
  localWriteByte(27);
  EXPECT_EQ(rowText(1, 1, 3), "\x01\x09\x1b");  // other control bytes show their glyphs
}

TEST_F(ConsoleScreen, ClearingStaysInsideTheWindow) {
  fillRowsWithLetters();
  CurrentAttr = 0x4E;
  localWindow(5, 2, 10, 4);
  localGotoXY(3, 2);
  localClrEol();
  EXPECT_EQ(rowText(3, 1, 12), "cccccc    cc");
  EXPECT_EQ(localScreen().cell(7, 3).attr, 0x4E);
  EXPECT_EQ(localWhereX(), 3);
  localClrScr();
  EXPECT_EQ(rowText(1, 4, 11), "aaaaaaaa");
  EXPECT_EQ(rowText(2, 4, 11), "b      b");
  EXPECT_EQ(rowText(4, 4, 11), "d      d");
  EXPECT_EQ(rowText(5, 4, 11), "eeeeeeee");
  EXPECT_EQ(localWhereX(), 1);
  EXPECT_EQ(localWhereY(), 1);
}

TEST_F(ConsoleScreen, PositionsOutsideTheWindowAreClamped) {
  struct {
    int x, y, wantX, wantY;
  } cases[] = {
      {88, 10, 80, 10}, {0, 0, 1, 1}, {-5, 30, 1, 23}, {80, 25, 80, 23}, {300, 300, 80, 23},
  };
  localWindow(1, 1, 80, 23);
  for (const auto& c : cases) {
    localGotoXY(c.x, c.y);
    EXPECT_EQ(localWhereX(), c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(localWhereY(), c.wantY) << c.x << "," << c.y;
  }
  localGotoXY(88, 10);
  localWriteByte('X');  // and writing there stays inside the window
  EXPECT_EQ(rowText(10, 80, 80), "X");
  EXPECT_EQ(rowText(11, 1, 1), " ");
}

TEST_F(ConsoleScreen, WindowIsClampedToTheScreenAndEmptyOnesIgnored) {
  localWindow(1, 3, 80, 25);
  localGotoXY(4, 4);
  localWindow(10, 10, 5, 5);  // empty: ignored
  EXPECT_EQ(localWhereX(), 4);
  EXPECT_EQ(localScreen().windowTop(), 3);
  localWindow(0, 0, 200, 200);
  EXPECT_EQ(localScreen().windowLeft(), 1);
  EXPECT_EQ(localScreen().windowTop(), 1);
  EXPECT_EQ(localScreen().windowRight(), 80);
  EXPECT_EQ(localScreen().windowBottom(), 25);
  EXPECT_EQ(localWhereX(), 1);
  EXPECT_EQ(localWhereY(), 1);
}

TEST_F(ConsoleScreen, CoordinatesAreRelativeToTheWindow) {
  localWindow(1, 3, 80, 25);
  localGotoXY(2, 1);
  localWriteByte('Q');
  EXPECT_EQ(localScreen().cell(2, 3).ch, 'Q');
  EXPECT_EQ(localScreen().cursorRow(), 3);
}

TEST_F(ConsoleScreen, ColourOperations) {
  localTextColor(14);
  localTextBackground(1);
  EXPECT_EQ(CurrentAttr, 0x1E);
  localLowVideo();
  EXPECT_EQ(CurrentAttr, 0x16);
  localHighVideo();
  EXPECT_EQ(CurrentAttr, 0x1E);
  localTextColor(20);  // 16-31 blink
  EXPECT_EQ(CurrentAttr, 0x94);
  localTextColor(4);
  EXPECT_EQ(CurrentAttr, 0x14);
  localNormVideo();
  EXPECT_EQ(CurrentAttr, 0x07);
  for (int a = 0; a < 256; ++a) {  // the engine's way to put colours back
    CurrentAttr = 0;
    localTextColor(a & 15);
    localTextBackground(a >> 4);
    EXPECT_EQ(CurrentAttr, a);
  }
}

// Counts how often the display is brought up to date.
class CountingDisplay final : public LocalDisplay {
 public:
  CountingDisplay() { setLocalDisplay(this); }
  ~CountingDisplay() override { setLocalDisplay(nullptr); }
  void show(const ScreenModel&) override { ++shows; }
  void bell() override { ++bells; }
  int shows = 0;
  int bells = 0;
};

TEST_F(ConsoleScreen, EachCallUpdatesTheDisplayOnceWhateverItsLength) {
  CountingDisplay display;
  emulateText("\x1b[2J\x1b[1;33mHello\x1b[5;5HWorld\r\n");
  EXPECT_EQ(display.shows, 1);
  emulateLine("a line");
  EXPECT_EQ(display.shows, 2);
  localWriteText("plain text");
  EXPECT_EQ(display.shows, 3);
  {
    ScreenBatch batch;
    localWindow(1, 1, 80, 25);
    localGotoXY(1, 25);
    localClrEol();
    localWriteText("status");
    EXPECT_EQ(display.shows, 3);
  }
  EXPECT_EQ(display.shows, 4);
  localWriteByte(7);
  EXPECT_EQ(display.bells, 1);
}

}  // namespace

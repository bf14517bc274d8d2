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
  Window(10, 5, 20, 8);
  WriteText("0123456789AB");
  EXPECT_EQ(rowText(5, 10, 20), "0123456789A");
  EXPECT_EQ(rowText(6, 10, 11), "B ");
  EXPECT_EQ(localScreen().cell(21, 5).ch, ' ');  // nothing outside the window
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 2);
}

TEST_F(ConsoleScreen, LineFeedAtTheWindowsBottomScrollsOnlyTheWindow) {
  fillRowsWithLetters();
  CurrentAttr = 0x1F;
  Window(1, 3, 80, 10);
  GotoXY(5, 8);
  WriteByte(10);
  EXPECT_EQ(WhereX(), 5);  // a line feed keeps the column
  EXPECT_EQ(WhereY(), 8);
  EXPECT_EQ(rowText(2), std::string(80, 'b'));
  EXPECT_EQ(rowText(3), std::string(80, 'd'));
  EXPECT_EQ(rowText(9), std::string(80, 'j'));
  EXPECT_EQ(rowText(10), std::string(80, ' '));
  EXPECT_EQ(localScreen().cell(1, 10).attr, 0x1F);
  EXPECT_EQ(rowText(11), std::string(80, 'k'));
}

TEST_F(ConsoleScreen, WritingTheWindowsLastCellScrollsIt) {
  fillRowsWithLetters();
  Window(1, 1, 80, 24);
  GotoXY(80, 24);
  WriteByte('Z');
  EXPECT_EQ(rowText(1), std::string(80, 'b'));
  EXPECT_EQ(rowText(23, 80, 80), "Z");
  EXPECT_EQ(rowText(24), std::string(80, ' '));
  EXPECT_EQ(rowText(25), std::string(80, 'y'));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 24);
}

TEST_F(ConsoleScreen, WithoutLastCellScrollTheWrapWaitsForTheNextByte) {
  fillRowsWithLetters();
  GotoXY(80, 25);
  SetLastCellScroll(false);
  WriteByte('Z');
  SetLastCellScroll(true);
  EXPECT_EQ(rowText(1), std::string(80, 'a'));
  EXPECT_EQ(rowText(25, 79, 80), "yZ");
  EXPECT_EQ(WhereX(), 80);
  EXPECT_EQ(WhereY(), 25);
  WriteByte('!');  // now the screen scrolls and the byte starts the new row
  EXPECT_EQ(rowText(1), std::string(80, 'b'));
  EXPECT_EQ(rowText(25), "!" + std::string(79, ' '));
}

TEST_F(ConsoleScreen, ControlBytes) {
  WriteText("abcdef");
  WriteByte(8);
  EXPECT_EQ(WhereX(), 6);
  EXPECT_EQ(rowText(1, 1, 6), "abcdef");  // backspace moves, it does not erase
  WriteByte(13);
  EXPECT_EQ(WhereX(), 1);
  WriteByte(8);
  EXPECT_EQ(WhereX(), 1);  // never past column 1
  WriteByte(7);
  EXPECT_EQ(rowText(1, 1, 6), "abcdef");
  EXPECT_EQ(WhereX(), 1);
  WriteByte(1);
  WriteByte(9);
  WriteByte(27);
  EXPECT_EQ(rowText(1, 1, 3), "\x01\x09\x1b");  // other control bytes show their glyphs
}

TEST_F(ConsoleScreen, ClearingStaysInsideTheWindow) {
  fillRowsWithLetters();
  CurrentAttr = 0x4E;
  Window(5, 2, 10, 4);
  GotoXY(3, 2);
  ClrEol();
  EXPECT_EQ(rowText(3, 1, 12), "cccccc    cc");
  EXPECT_EQ(localScreen().cell(7, 3).attr, 0x4E);
  EXPECT_EQ(WhereX(), 3);
  ClrScr();
  EXPECT_EQ(rowText(1, 4, 11), "aaaaaaaa");
  EXPECT_EQ(rowText(2, 4, 11), "b      b");
  EXPECT_EQ(rowText(4, 4, 11), "d      d");
  EXPECT_EQ(rowText(5, 4, 11), "eeeeeeee");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

TEST_F(ConsoleScreen, PositionsOutsideTheWindowAreClamped) {
  struct {
    int x, y, wantX, wantY;
  } cases[] = {
      {88, 10, 80, 10}, {0, 0, 1, 1}, {-5, 30, 1, 23}, {80, 25, 80, 23}, {300, 300, 80, 23},
  };
  Window(1, 1, 80, 23);
  for (const auto& c : cases) {
    GotoXY(c.x, c.y);
    EXPECT_EQ(WhereX(), c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(WhereY(), c.wantY) << c.x << "," << c.y;
  }
  GotoXY(88, 10);
  WriteByte('X');  // and writing there stays inside the window
  EXPECT_EQ(rowText(10, 80, 80), "X");
  EXPECT_EQ(rowText(11, 1, 1), " ");
}

TEST_F(ConsoleScreen, WindowIsClampedToTheScreenAndEmptyOnesIgnored) {
  Window(1, 3, 80, 25);
  GotoXY(4, 4);
  Window(10, 10, 5, 5);  // empty: ignored
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(localScreen().windowTop(), 3);
  Window(0, 0, 200, 200);
  EXPECT_EQ(localScreen().windowLeft(), 1);
  EXPECT_EQ(localScreen().windowTop(), 1);
  EXPECT_EQ(localScreen().windowRight(), 80);
  EXPECT_EQ(localScreen().windowBottom(), 25);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

TEST_F(ConsoleScreen, CoordinatesAreRelativeToTheWindow) {
  Window(1, 3, 80, 25);
  GotoXY(2, 1);
  WriteByte('Q');
  EXPECT_EQ(localScreen().cell(2, 3).ch, 'Q');
  EXPECT_EQ(localScreen().cursorRow(), 3);
}

TEST_F(ConsoleScreen, ColourOperations) {
  TextColor(14);
  TextBackground(1);
  EXPECT_EQ(CurrentAttr, 0x1E);
  LowVideo();
  EXPECT_EQ(CurrentAttr, 0x16);
  HighVideo();
  EXPECT_EQ(CurrentAttr, 0x1E);
  TextColor(20);  // 16-31 blink
  EXPECT_EQ(CurrentAttr, 0x94);
  TextColor(4);
  EXPECT_EQ(CurrentAttr, 0x14);
  NormVideo();
  EXPECT_EQ(CurrentAttr, 0x07);
  for (int a = 0; a < 256; ++a) {  // the engine's way to put colours back
    CurrentAttr = 0;
    TextColor(a & 15);
    TextBackground(a >> 4);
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
  EmulateText("\x1b[2J\x1b[1;33mHello\x1b[5;5HWorld\r\n");
  EXPECT_EQ(display.shows, 1);
  EmulateLine("a line");
  EXPECT_EQ(display.shows, 2);
  WriteText("plain text");
  EXPECT_EQ(display.shows, 3);
  {
    ScreenBatch batch;
    Window(1, 1, 80, 25);
    GotoXY(1, 25);
    ClrEol();
    WriteText("status");
    EXPECT_EQ(display.shows, 3);
  }
  EXPECT_EQ(display.shows, 4);
  WriteByte(7);
  EXPECT_EQ(display.bells, 1);
}

}  // namespace

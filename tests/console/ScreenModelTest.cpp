/*
 * Checks the local console's own screen handling without ANSI parsing. This covers writes, wraps,
 * scrolls, clears and cursor moves inside a text window, the colour calls on the attribute byte,
 * and how often an attached display is refreshed. gotoXY, whereX and whereY work relative to the
 * window's top-left corner, while rowText and cell read absolute screen positions.
 */
#include <gtest/gtest.h>

#include "ScreenText.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/LocalDisplay.h"

namespace {

// A local console and its emulator as at program start.
class ConsoleScreen : public ::testing::Test {
 protected:
  console::LocalConsole console;
  console::AnsiEmulator emulator{console};
};

TEST_F(ConsoleScreen, WritesWrapAtTheWindowsRightEdge) {
  // The window is 11 columns wide, so 12 characters fill row 5 from column 10 to 20 and put B at
  // window column 1 of the next row.
  console.window(10, 5, 20, 8);
  console.writeText("0123456789AB");
  EXPECT_EQ(rowText(console, 5, 10, 20), "0123456789A");
  EXPECT_EQ(rowText(console, 6, 10, 11), "B ");
  EXPECT_EQ(console.screen().cell(21, 5).ch, ' ');  // nothing outside the window
  EXPECT_EQ(console.whereX(), 2);
  EXPECT_EQ(console.whereY(), 2);
}

TEST_F(ConsoleScreen, LineFeedAtTheWindowsBottomScrollsOnlyTheWindow) {
  fillRowsWithLetters(console);
  console.attr = 0x1F;
  // Window row 8 is screen row 10, the window's bottom. The line feed moves rows 4 to 10 up one,
  // blanks row 10 in 0x1F, and leaves rows 2 and 11 untouched.
  console.window(1, 3, 80, 10);
  console.gotoXY(5, 8);
  console.writeByte(10);
  EXPECT_EQ(console.whereX(), 5);  // a line feed keeps the column
  EXPECT_EQ(console.whereY(), 8);
  EXPECT_EQ(rowText(console, 2), std::string(80, 'b'));
  EXPECT_EQ(rowText(console, 3), std::string(80, 'd'));
  EXPECT_EQ(rowText(console, 9), std::string(80, 'j'));
  EXPECT_EQ(rowText(console, 10), std::string(80, ' '));
  EXPECT_EQ(console.screen().cell(1, 10).attr, 0x1F);
  EXPECT_EQ(rowText(console, 11), std::string(80, 'k'));
}

TEST_F(ConsoleScreen, WritingTheWindowsLastCellScrollsIt) {
  fillRowsWithLetters(console);
  console.window(1, 1, 80, 24);
  // Writing the window's last cell scrolls at once. Z moves up to row 23 and the cursor goes to
  // 1,24, while row 25 outside the window keeps its y's.
  console.gotoXY(80, 24);
  console.writeByte('Z');
  EXPECT_EQ(rowText(console, 1), std::string(80, 'b'));
  EXPECT_EQ(rowText(console, 23, 80, 80), "Z");
  EXPECT_EQ(rowText(console, 24), std::string(80, ' '));
  EXPECT_EQ(rowText(console, 25), std::string(80, 'y'));
  EXPECT_EQ(console.whereX(), 1);
  EXPECT_EQ(console.whereY(), 24);
}

TEST_F(ConsoleScreen, WithoutLastCellScrollTheWrapWaitsForTheNextByte) {
  fillRowsWithLetters(console);
  console.gotoXY(80, 25);
  // With last-cell scroll off, the cursor stays on the cell just written. The pending wrap happens
  // only when the next byte arrives.
  console.setLastCellScroll(false);
  console.writeByte('Z');
  console.setLastCellScroll(true);
  EXPECT_EQ(rowText(console, 1), std::string(80, 'a'));
  EXPECT_EQ(rowText(console, 25, 79, 80), "yZ");
  EXPECT_EQ(console.whereX(), 80);
  EXPECT_EQ(console.whereY(), 25);
  console.writeByte('!');  // now the screen scrolls and the byte starts the new row
  EXPECT_EQ(rowText(console, 1), std::string(80, 'b'));
  EXPECT_EQ(rowText(console, 25), "!" + std::string(79, ' '));
}

TEST_F(ConsoleScreen, ControlBytes) {
  console.writeText("abcdef");
  console.writeByte(8);
  EXPECT_EQ(console.whereX(), 6);
  EXPECT_EQ(rowText(console, 1, 1, 6), "abcdef");  // backspace moves, it does not erase
  console.writeByte(13);
  EXPECT_EQ(console.whereX(), 1);
  console.writeByte(8);
  EXPECT_EQ(console.whereX(), 1);  // never past column 1
  // The bell writes nothing and leaves the cursor where it was.
  console.writeByte(7);
  EXPECT_EQ(rowText(console, 1, 1, 6), "abcdef");
  EXPECT_EQ(console.whereX(), 1);
  console.writeByte(1);
  console.writeByte(9);
  console.writeByte(27);
  EXPECT_EQ(rowText(console, 1, 1, 3), "\x01\x09\x1b");  // other control bytes show their glyphs
}

TEST_F(ConsoleScreen, ClearingStaysInsideTheWindow) {
  fillRowsWithLetters(console);
  console.attr = 0x4E;
  console.window(5, 2, 10, 4);
  // Window cell 3,2 is screen column 7, row 3. Clearing to end of line blanks screen columns 7 to
  // 10 in 0x4E and stops at the window's right edge.
  console.gotoXY(3, 2);
  console.clrEol();
  EXPECT_EQ(rowText(console, 3, 1, 12), "cccccc    cc");
  EXPECT_EQ(console.screen().cell(7, 3).attr, 0x4E);
  EXPECT_EQ(console.whereX(), 3);
  console.clrScr();
  EXPECT_EQ(rowText(console, 1, 4, 11), "aaaaaaaa");
  EXPECT_EQ(rowText(console, 2, 4, 11), "b      b");
  EXPECT_EQ(rowText(console, 4, 4, 11), "d      d");
  EXPECT_EQ(rowText(console, 5, 4, 11), "eeeeeeee");
  EXPECT_EQ(console.whereX(), 1);
  EXPECT_EQ(console.whereY(), 1);
}

TEST_F(ConsoleScreen, PositionsOutsideTheWindowAreClamped) {
  struct {
    int x, y, wantX, wantY;
  } cases[] = {
      {88, 10, 80, 10}, {0, 0, 1, 1}, {-5, 30, 1, 23}, {80, 25, 80, 23}, {300, 300, 80, 23},
  };
  // Positions clamp to the 80 by 23 window: row 30 becomes 23, and negative or zero values become
  // 1.
  console.window(1, 1, 80, 23);
  for (const auto& c : cases) {
    console.gotoXY(c.x, c.y);
    EXPECT_EQ(console.whereX(), c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(console.whereY(), c.wantY) << c.x << "," << c.y;
  }
  console.gotoXY(88, 10);
  console.writeByte('X');  // and writing there stays inside the window
  EXPECT_EQ(rowText(console, 10, 80, 80), "X");
  EXPECT_EQ(rowText(console, 11, 1, 1), " ");
}

TEST_F(ConsoleScreen, WindowIsClampedToTheScreenAndEmptyOnesIgnored) {
  console.window(1, 3, 80, 25);
  console.gotoXY(4, 4);
  // An empty window has left above right and is ignored, so the cursor and the old window stay as
  // they were. An oversized window is clamped to the screen and homes the cursor.
  console.window(10, 10, 5, 5);  // empty: ignored
  EXPECT_EQ(console.whereX(), 4);
  EXPECT_EQ(console.screen().windowTop(), 3);
  console.window(0, 0, 200, 200);
  EXPECT_EQ(console.screen().windowLeft(), 1);
  EXPECT_EQ(console.screen().windowTop(), 1);
  EXPECT_EQ(console.screen().windowRight(), 80);
  EXPECT_EQ(console.screen().windowBottom(), 25);
  EXPECT_EQ(console.whereX(), 1);
  EXPECT_EQ(console.whereY(), 1);
}

TEST_F(ConsoleScreen, CoordinatesAreRelativeToTheWindow) {
  console.window(1, 3, 80, 25);
  console.gotoXY(2, 1);
  console.writeByte('Q');
  EXPECT_EQ(console.screen().cell(2, 3).ch, 'Q');
  EXPECT_EQ(console.screen().cursorRow(), 3);
}

TEST_F(ConsoleScreen, ColourOperations) {
  // Yellow on blue gives 0x1E, and lowVideo clears bit 3. Colours 16 to 31 set blink with the
  // colour minus 16, so 20 gives 0x94; a plain colour clears blink again.
  console.textColor(14);
  console.textBackground(1);
  EXPECT_EQ(console.attr, 0x1E);
  console.lowVideo();
  EXPECT_EQ(console.attr, 0x16);
  console.highVideo();
  EXPECT_EQ(console.attr, 0x1E);
  console.textColor(20);  // 16-31 blink
  EXPECT_EQ(console.attr, 0x94);
  console.textColor(4);
  EXPECT_EQ(console.attr, 0x14);
  console.normVideo();
  EXPECT_EQ(console.attr, 0x07);
  // Setting the colour and then the background from zero rebuilds any byte. A background of 8 to
  // 15 carries blink, so a=0x9E comes from background 9 and colour 14.
  for (int a = 0; a < 256; ++a) {  // the engine's way to put colours back
    console.attr = 0;
    console.textColor(a & 15);
    console.textBackground(a >> 4);
    EXPECT_EQ(console.attr, a);
  }
}

// Counts how often the display is brought up to date.
class CountingDisplay final : public console::LocalDisplay {
 public:
  // The display registers itself with the console and unregisters in its destructor, so it must
  // not outlive the console it was given.
  explicit CountingDisplay(console::LocalConsole& console) : console_(console) { console_.setDisplay(this); }
  ~CountingDisplay() override { console_.setDisplay(nullptr); }
  void show(const console::ScreenModel&, int, int) override { ++shows; }
  void bell() override { ++bells; }
  int shows = 0;
  int bells = 0;

 private:
  console::LocalConsole& console_;
};

// Each emulateText, emulateLine or writeText call refreshes the display once, however many bytes
// it holds. A ScreenBatch holds back the refreshes of everything done in its scope and sends a
// single one when it ends.
TEST_F(ConsoleScreen, EachCallUpdatesTheDisplayOnceWhateverItsLength) {
  CountingDisplay display(console);
  emulator.emulateText("\x1b[2J\x1b[1;33mHello\x1b[5;5HWorld\r\n");
  EXPECT_EQ(display.shows, 1);
  emulator.emulateLine("a line");
  EXPECT_EQ(display.shows, 2);
  console.writeText("plain text");
  EXPECT_EQ(display.shows, 3);
  {
    console::ScreenBatch batch(console);
    console.window(1, 1, 80, 25);
    console.gotoXY(1, 25);
    console.clrEol();
    console.writeText("status");
    EXPECT_EQ(display.shows, 3);
  }
  EXPECT_EQ(display.shows, 4);
  // A bell byte reaches the display's bell instead of the screen.
  console.writeByte(7);
  EXPECT_EQ(display.bells, 1);
}

}  // namespace

/*
 * Tests how the screen model becomes Windows console cells: charInfoOf turns a PC attribute byte
 * into the console's attribute word and a code page 437 byte into its Unicode glyph, and
 * consoleFrame lays the model out as a row-major CHAR_INFO array of the console's size with a
 * 0-based cursor, leaving out droppable rows and then bottom rows when the console is short, and
 * right-hand columns when it is narrow.
 */
#include "console/win32/ConsoleCells.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

void write(console::ScreenModel& m, int x, int y, std::string_view text, std::uint8_t attr) {
  m.gotoXY(x, y);
  for (char c : text) m.put(static_cast<std::uint8_t>(c), attr);
}

// Takes a 1-based cell of a frame; (3, 2) in 80 columns is index 83.
const CHAR_INFO& at(const console::ConsoleFrame& f, int x, int y) {
  return f.cells[static_cast<std::size_t>((y - 1) * f.cols + (x - 1))];
}

}  // namespace

TEST(ConsoleCells, AttributesAreTheConsolesColoursWithBlinkShownSteady) {
  const struct {
    std::uint8_t pc;
    WORD console;
  } cases[] = {
      {0x07, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE},
      {0x1E, BACKGROUND_BLUE | FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY},
      {0x4F, BACKGROUND_RED | FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY},
      {0x70, BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE},
      {0x02, FOREGROUND_GREEN},
      {0x8C, FOREGROUND_RED | FOREGROUND_INTENSITY},  // blinking: no bright background
      {0xF1, BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE | FOREGROUND_BLUE},
  };
  // 0xF1 shows that the blink bit is dropped instead of brightening the background: light grey
  // behind blue text.
  for (const auto& c : cases) EXPECT_EQ(console::charInfoOf(console::Cell{'A', c.pc}).Attributes, c.console) << int(c.pc);
}

TEST(ConsoleCells, CharactersAreTheirCodePage437Glyphs) {
  const struct {
    std::uint8_t ch;
    WCHAR glyph;
  } cases[] = {
      {'A', L'A'},       {' ', L' '},       {0, L' '},          {1, 0x263A},       {0x7F, 0x2302},
      {0xB0, 0x2591},    {0xB1, 0x2592},    {0xB2, 0x2593},     {0xDB, 0x2588},    {0xDC, 0x2584},
      {0xDF, 0x2580},    {0xC9, 0x2554},    {0xCD, 0x2550},     {0xBB, 0x2557},    {0xB3, 0x2502},
      {0xC4, 0x2500},    {0xDA, 0x250C},    {0xD9, 0x2518},     {0x82, 0x00E9},    {0xE1, 0x00DF},
      {0xFE, 0x25A0},    {0xFF, 0x00A0},
  };
  // Byte 0 shows as a space and 0xFF as a no-break space.
  for (const auto& c : cases) EXPECT_EQ(console::charInfoOf(console::Cell{c.ch, 7}).Char.UnicodeChar, c.glyph) << int(c.ch);
}

TEST(ConsoleCells, AFullFrameIsTheScreenWithItsCursor) {
  console::ScreenModel m;
  write(m, 3, 2, "\xC9\xCD\xBB", 0x1E);
  write(m, 1, 25, "status", 0x70);
  m.gotoXY(10, 7);
  // 0 and -1 name no droppable window.
  const console::ConsoleFrame f = consoleFrame(m, 80, 25, 0, -1);
  ASSERT_EQ(f.cols, 80);
  ASSERT_EQ(f.rows, 25);
  ASSERT_EQ(f.cells.size(), 80u * 25u);
  EXPECT_EQ(at(f, 3, 2).Char.UnicodeChar, 0x2554);
  EXPECT_EQ(at(f, 4, 2).Char.UnicodeChar, 0x2550);
  EXPECT_EQ(at(f, 5, 2).Attributes, 0x1E);
  EXPECT_EQ(at(f, 6, 2).Attributes, 0x07);
  EXPECT_EQ(at(f, 1, 25).Char.UnicodeChar, L's');
  EXPECT_EQ(at(f, 80, 25).Char.UnicodeChar, L' ');
  // The cursor at (10, 7) becomes 0-based (9, 6).
  EXPECT_EQ(f.cursor.X, 9);
  EXPECT_EQ(f.cursor.Y, 6);
}

TEST(ConsoleCells, AShortConsoleLeavesOutTheDroppableRowsFirstThenTheBottom) {
  console::ScreenModel m;
  write(m, 1, 25, "bar", 0x70);
  write(m, 1, 1, "top", 0x07);
  m.gotoXY(5, 3);  // on a row left out: the cursor shows on the next row shown
  // Five of 25 rows must go: rows 2 to 6 from the window's top, so model row 1 stays first and row
  // 25 lands on row 20; the cursor's row 3 shows on row 7, the frame's second row.
  const console::ConsoleFrame f = consoleFrame(m, 80, 20, 2, 24);
  ASSERT_EQ(f.cells.size(), 80u * 20u);
  EXPECT_EQ(at(f, 1, 1).Char.UnicodeChar, L't');
  EXPECT_EQ(at(f, 1, 20).Char.UnicodeChar, L'b');
  EXPECT_EQ(at(f, 1, 20).Attributes, 0x70);
  EXPECT_EQ(f.cursor.X, 4);
  EXPECT_EQ(f.cursor.Y, 1);
}

TEST(ConsoleCells, ANarrowConsoleGetsTheLeftColumns) {
  console::ScreenModel m;
  write(m, 40, 1, "x", 0x07);
  write(m, 70, 2, "y", 0x07);
  m.gotoXY(75, 2);
  const console::ConsoleFrame f = consoleFrame(m, 60, 25, 0, -1);
  ASSERT_EQ(f.cells.size(), 60u * 25u);
  EXPECT_EQ(at(f, 40, 1).Char.UnicodeChar, L'x');
  // Column 75 is past 60 columns, so the cursor is held at the last one, 0-based 59.
  EXPECT_EQ(f.cursor.X, 59);
  EXPECT_EQ(f.cursor.Y, 1);
}

/*
 * Checks the ANSI emulator against a fresh 80 by 25 local console. Each table-driven test sets the
 * cursor or the attribute, feeds bytes through emulateText, and reads back the console's position,
 * attribute byte or screen cells. The cases pin down the edge rules: positions clamp to the screen
 * and then to the window, numeric parameters wrap by masking, and unknown or broken sequences are
 * dropped. A sequence split across two calls must leave the same screen as one call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenText.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"

namespace {

// A local console and its emulator as at program start.
class Emulator : public ::testing::Test {
 protected:
  console::LocalConsole console;
  console::AnsiEmulator emulator{console};
};

struct CursorCase {
  const char* input;
  int startX, startY;  // cursor before the input
  int wantX, wantY;
};

TEST_F(Emulator, CursorMovesAndTheirLimits) {
  // Row comes first in H and f, so 10;20H lands at column 20, row 10, and a missing or zero
  // parameter counts as 1. Tabs go to the next multiple of 8 above the column, so 8 goes to 16.
  // Clear screen, with or without 2, and a form feed all home the cursor.
  const CursorCase cases[] = {
      {"\x1b[10;20H", 1, 1, 20, 10},
      {"\x1b[5;10f", 1, 1, 10, 5},
      {"\x1b[99;99H", 1, 1, 80, 25},
      {"\x1b[H", 5, 5, 1, 1},
      {"\x1b[0;0H", 5, 5, 1, 1},
      {"\x1b[;7H", 5, 5, 7, 1},
      {"\x1b[300H", 1, 1, 1, 25},  // 300 & 255 = 44, above 25
      {"\x1b[5A", 1, 3, 1, 1},
      {"\x1b[A", 4, 4, 4, 3},
      {"\x1b[0A", 4, 4, 4, 3},
      {"\x1b[3B", 1, 1, 1, 4},
      {"\x1b[99B", 1, 1, 1, 25},
      {"\x1b[200C", 10, 1, 80, 1},
      {"\x1b[556C", 1, 1, 45, 1},  // 556 & 255 = 44
      {"\x1b[3D", 10, 1, 7, 1},
      {"\x1b[20D", 10, 1, 1, 1},
      {"\t", 1, 1, 8, 1},
      {"\t", 7, 1, 8, 1},
      {"\t", 8, 1, 16, 1},
      {"\t", 79, 1, 80, 1},
      {"\t", 80, 1, 80, 1},  // asks for column 88: held at the edge
      {"\x1b[s\x1b[1;1Hxyz\x1b[u", 12, 7, 12, 7},
      {"\x1b[J", 9, 9, 1, 1},
      {"\x1b[2J", 9, 9, 1, 1},
      {"\f", 9, 9, 1, 1},
      {"\x1b[5X", 3, 3, 3, 3},  // unknown: dropped
  };
  // The cases share the fixture's console and emulator, so each one places its own starting cursor
  // first. The save-and-restore case leaves xyz on row 1, but later cases read only the cursor.
  for (const auto& c : cases) {
    console.gotoXY(c.startX, c.startY);
    emulator.emulateText(c.input);
    EXPECT_EQ(console.whereX(), c.wantX) << testing::PrintToString(std::string(c.input));
    EXPECT_EQ(console.whereY(), c.wantY) << testing::PrintToString(std::string(c.input));
  }
}

// A fresh emulator has saved no position, so a restore sends the cursor to 1,1 instead of leaving
// it at 30,10.
TEST_F(Emulator, RestoreBeforeAnySaveGoesHome) {
  console.gotoXY(30, 10);
  emulator.emulateText("\x1b[u");
  EXPECT_EQ(console.whereX(), 1);
  EXPECT_EQ(console.whereY(), 1);
}

// ANSI positions are first checked against the 80 by 25 screen and only then held inside the
// window. So 25;80H in a 23-row window lands on row 23, and with the window starting on row 3,
// 1;1H writes at screen row 3.
TEST_F(Emulator, LimitsAreTheScreensThenTheWindowHoldsTheCursor) {
  console.window(1, 1, 80, 23);
  emulator.emulateText("\x1b[25;80H");
  EXPECT_EQ(console.whereX(), 80);
  EXPECT_EQ(console.whereY(), 23);
  console.window(1, 3, 80, 25);
  emulator.emulateText("\x1b[1;1HA");
  EXPECT_EQ(console.screen().cell(1, 3).ch, 'A');
}

struct AttrCase {
  const char* input;
  int startAttr;
  int wantAttr;
};

TEST_F(Emulator, Attributes) {
  // The byte is the PC attribute: foreground in bits 0-2, brightness in bit 3, background in bits
  // 4-6, blink in bit 7. ANSI colours map to PC order, so 1;33;44 from 0x07 gives bright brown on
  // blue, 0x1E. Reverse video swaps the low-video foreground with the background: 0x1E has
  // foreground 6 and background 1, which gives 0x61. A lone reset or empty list gives 0x07.
  const AttrCase cases[] = {
      {"\x1b[m", 0x1E, 0x07},
      {"\x1b[0m", 0x9E, 0x07},
      {"\x1b[;31m", 0x1E, 0x04},  // reset, then red
      {"\x1b[31;m", 0x1E, 0x1C},  // a trailing empty parameter is not read
      {"\x1b[1;33;44m", 0x07, 0x1E},
      {"\x1b[1m", 0x07, 0x0F},
      {"\x1b[32m", 0x0F, 0x0A},  // brightness stays
      {"\x1b[0;1;30m", 0x07, 0x08},
      {"\x1b[1;37m", 0x07, 0x0F},
      {"\x1b[5m", 0x07, 0x87},
      {"\x1b[5;44m", 0x07, 0x97},  // a background keeps blinking
      {"\x1b[43m", 0x07, 0x67},    // brown, not blinking
      {"\x1b[47m", 0x07, 0x77},
      {"\x1b[40m", 0x97, 0x87},
      {"\x1b[7m", 0x07, 0x70},
      {"\x1b[7m", 0x1E, 0x61},  // low video first: fg 6 on bg 1
      {"\x1b[1;7m", 0x07, 0x70},
      {"\x1b[5;7m", 0x07, 0xF0},
      {"\x1b[99m", 0x1E, 0x1E},
      {"\x1b[65566m", 0x07, 0x00},  // 65566 & 65535 = 30
      {"\x1b[31\x1b[32m", 0x07, 0x07},  // an escape inside a sequence ends it
  };
  // Each case writes its start attribute straight into the shared console before the bytes go
  // through.
  for (const auto& c : cases) {
    console.attr = static_cast<std::uint8_t>(c.startAttr);
    emulator.emulateText(c.input);
    EXPECT_EQ(console.attr, c.wantAttr) << testing::PrintToString(std::string(c.input));
  }
}

struct PrintCase {
  const char* input;
  const char* wantRow1;
};

TEST_F(Emulator, WhatIsDroppedAndWhatIsPrinted) {
  // An escape not followed by [ is dropped together with the byte after it, so ESC ( B prints only
  // B. A sequence that meets a byte it cannot use, such as ? or Z, ends there and prints nothing
  // of itself. Carriage return and backspace move the cursor without erasing, and other control
  // bytes print as glyphs.
  const PrintCase cases[] = {
      {"\x1b(B", "B"},
      {"\x1b[?7h", "7h"},
      {"\x1b[12;5Zok", "ok"},
      {"\x1b\x1b[1Cx", "[1Cx"},  // the second escape is dropped, not a new start
      {"a\rb", "b"},
      {"ab\bc", "ac"},
      {"\x01\x7f\xdb", "\x01\x7f\xdb"},
      {"\x1b[31mred\x1b[0m", "red"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh console, so row 1 holds only that case's output.
    console::LocalConsole fresh;
    console::AnsiEmulator onFresh(fresh);
    onFresh.emulateText(c.input);
    EXPECT_EQ(rtrim(rowText(fresh, 1)), c.wantRow1) << testing::PrintToString(std::string(c.input));
  }
}

TEST_F(Emulator, ClearToEndOfLineUsesTheCurrentColours) {
  // The cursor goes back to column 3 and a blue background gives 0x17. Clear to end of line then
  // blanks columns 3 to 80 in that colour and leaves columns 1 and 2 in 0x07.
  emulator.emulateText("abcdef\x1b[1;3H\x1b[44m\x1b[K");
  EXPECT_EQ(rtrim(rowText(console, 1)), "ab");
  EXPECT_EQ(console.screen().cell(3, 1).attr, 0x17);
  EXPECT_EQ(console.screen().cell(80, 1).attr, 0x17);
  EXPECT_EQ(console.screen().cell(2, 1).attr, 0x07);
}

TEST_F(Emulator, TheScreensLastCellDoesNotScrollIt) {
  // Through the emulator, a byte in cell 80,25 stays put with the cursor on it. Row 1 keeps its
  // a's, and the next positioning works as usual.
  fillRowsWithLetters(console);
  emulator.emulateText("\x1b[25;80HZ");
  EXPECT_EQ(rowText(console, 1), std::string(80, 'a'));
  EXPECT_EQ(rowText(console, 25, 79, 80), "yZ");
  EXPECT_EQ(console.whereX(), 80);
  EXPECT_EQ(console.whereY(), 25);
  emulator.emulateText("\x1b[1;1HA");
  EXPECT_EQ(rowText(console, 1, 1, 2), "Aa");
}

TEST_F(Emulator, LineEndScrollsInABlackLineAndKeepsTheColours) {
  // A line end on the last row scrolls once. The new row 25 keeps the foreground but has a black
  // background: 0x1E becomes 0x0E. The console's own attribute stays 0x1E.
  emulator.emulateText("\x1b[25;1H\x1b[1;33;44m");
  emulator.emulateLine("Hi");
  EXPECT_EQ(console.attr, 0x1E);
  EXPECT_EQ(rowText(console, 24, 1, 2), "Hi");
  EXPECT_EQ(console.screen().cell(1, 24).attr, 0x1E);
  EXPECT_EQ(console.screen().cell(1, 25).attr, 0x0E);
  EXPECT_EQ(console.screen().cell(80, 25).attr, 0x0E);
  EXPECT_EQ(console.whereX(), 1);
  EXPECT_EQ(console.whereY(), 25);
}

TEST_F(Emulator, AFullLastRowThenALineEndScrollsOnce) {
  // Eighty Z's fill row 25 without scrolling, and the line end then scrolls exactly one row. So
  // row 1 shows the old row 2, and row 25 is blank.
  fillRowsWithLetters(console);
  emulator.emulateText("\x1b[25;1H");
  emulator.emulateLine(std::string(80, 'Z'));
  EXPECT_EQ(rowText(console, 1), std::string(80, 'b'));
  EXPECT_EQ(rowText(console, 24), std::string(80, 'Z'));
  EXPECT_EQ(rowText(console, 25), std::string(80, ' '));
}

TEST_F(Emulator, SaveAndRestoreColours) {
  console.attr = 0x9E;
  emulator.saveColors();
  emulator.emulateText("\x1b[0;32m");
  emulator.restoreColors();
  EXPECT_EQ(console.attr, 0x9E);
}

// Whatever the split, the screen comes out the same as in one piece.
TEST_F(Emulator, SequencesSplitAcrossCalls) {
  // The second input restores a saved cursor and ends in sequences that are dropped, so the
  // emulator's saved state and half-read sequences both have to survive the cut.
  const std::string inputs[] = {
      "\x1b[2J\x1b[1;33;44mHi\x1b[10;20Hthere\x1b[0m",
      "\x1b[s\x1b[3;4H\x1b[7mX\x1b[u\x1b(B\x1b[?7h",
  };
  for (const std::string& input : inputs) {
    console::LocalConsole inOnePiece;
    console::AnsiEmulator(inOnePiece).emulateText(input);
    const console::ScreenModel& whole = inOnePiece.screen();
    const int wholeAttr = inOnePiece.attr;
    // Every cut from 1 to size minus 1 is tried. The cursor, the attribute and all 2000 cells must
    // match the one-piece result.
    for (std::size_t cut = 1; cut < input.size(); ++cut) {
      console::LocalConsole cutUp;
      console::AnsiEmulator onCutUp(cutUp);
      onCutUp.emulateText(input.substr(0, cut));
      onCutUp.emulateText(input.substr(cut));
      bool same = cutUp.attr == wholeAttr && cutUp.whereX() == whole.whereX() && cutUp.whereY() == whole.whereY();
      for (int y = 1; y <= 25 && same; ++y)
        for (int x = 1; x <= 80 && same; ++x) same = cutUp.screen().cell(x, y) == whole.cell(x, y);
      EXPECT_TRUE(same) << testing::PrintToString(input) << " cut at " << cut;
    }
  }
}

TEST_F(Emulator, OverlongParametersAreCutNotOverrun) {
  // Overlong numbers must stay bounded; only the printing of ok on the cursor's row is checked,
  // not where it lands. Four hundred empty parameters each act as a reset, so the attribute ends
  // at 0x07.
  emulator.emulateText("\x1b[" + std::string(1000, '9') + ";" + std::string(300, '1') + "Hok");
  EXPECT_NE(rtrim(rowText(console, console.whereY())).find("ok"), std::string::npos);
  emulator.emulateText("\x1b[" + std::string(400, ';') + "mplain");
  EXPECT_EQ(console.attr, 0x07);
}

}  // namespace

#pragma once
// The local console: calls that act on the sysop's screen and keyboard only
// (hence the local prefix), never on the caller's side. The one local screen
// is an 80 x 25 model of cells (code page 437 byte + PC attribute) drawn live
// on the sysop's terminal when there is one.
// Coordinates are 1-based, column first, relative to the current window.
#include <cstdint>
#include <string_view>

#include "base/Waitable.h"

class ScreenModel;

// Attribute for following writes: bits 0-3 foreground, 4-6 background, 7 blink.
extern std::uint8_t CurrentAttr;

void localClrScr();   // clear the window, cursor to (1,1)
void localClrEol();   // clear from the cursor to the window's right edge
// A position outside the window is clamped to the window's nearest edge.
void localGotoXY(int x, int y);
int localWhereX();
int localWhereY();
// Absolute, inclusive; clamped to the screen, ignored when empty. The cursor
// goes to the window's top left.
void localWindow(int x1, int y1, int x2, int y2);
void localTextColor(int color);       // bits 0-3 and blink: 16-31 blink, 0-15 do not
void localTextBackground(int color);  // bits 4-7 (so 8-15 also blink)
void localLowVideo();
void localHighVideo();
void localNormVideo();  // back to the start-up attribute, grey on black

// Writes one byte at the cursor in CurrentAttr: CR to column 1, LF down a
// row scrolling the window at its bottom, BS one column left, BEL sounds;
// every other byte is drawn. Writing the window's last cell scrolls it unless
// localSetLastCellScroll(false) is in force.
void localWriteByte(std::uint8_t b);
void localWriteText(std::string_view text);
void localSetLastCellScroll(bool scrolls);

// Local keyboard: localKeyPressed does not consume; localReadKey waits and
// returns the next key, an extended key as 0 followed by its PC scan code.
// With no local keyboard localKeyPressed is false and localReadKey answers 0
// at once.
bool localKeyPressed();
int localReadKey();
// Ready when a local key may be waiting; invalid when there is no local
// keyboard.
Waitable localKeyboardWaitable();

// Every operation above shows its result on the local display at once. A
// batch defers that to its end, so a run of operations costs one update.
class ScreenBatch {
 public:
  ScreenBatch();
  ~ScreenBatch();
  ScreenBatch(const ScreenBatch&) = delete;
  ScreenBatch& operator=(const ScreenBatch&) = delete;
};

// Rows (absolute, inclusive) that a terminal with fewer than 25 rows may
// leave out, from the top down: the door's text window, so that a status bar
// outside it is always seen. None until set: the bottom rows are cut.
void localSetDroppableRows(int first, int last);
int localDroppableFirst();
int localDroppableLast();

// The one local screen, for drawing and for tests.
const ScreenModel& localScreen();
// Brings the local display up to date.
void flushLocalScreen();
// Blank screen, full window, CurrentAttr 7 (tests).
void resetLocalScreen();

#pragma once
// The console services the engine uses, on the one local screen: an 80 x 25
// model of cells (code page 437 byte + PC attribute) drawn live on the
// sysop's terminal when there is one, and the local keyboard.
// Coordinates are 1-based, column first, relative to the current window.
#include <cstdint>
#include <string_view>

class ScreenModel;

// Attribute for following writes: bits 0-3 foreground, 4-6 background, 7 blink.
extern std::uint8_t CurrentAttr;

void ClrScr();   // clear the window, cursor to (1,1)
void ClrEol();   // clear from the cursor to the window's right edge
// A position outside the window is clamped to the window's nearest edge.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Absolute, inclusive; clamped to the screen, ignored when empty. The cursor
// goes to the window's top left.
void Window(int x1, int y1, int x2, int y2);
void TextColor(int color);       // bits 0-3 and blink: 16-31 blink, 0-15 do not
void TextBackground(int color);  // bits 4-7 (so 8-15 also blink)
void LowVideo();
void HighVideo();
void NormVideo();  // back to the start-up attribute, grey on black

// Writes one byte at the cursor in CurrentAttr: CR to column 1, LF down a
// row scrolling the window at its bottom, BS one column left, BEL sounds;
// every other byte is drawn. Writing the window's last cell scrolls it unless
// SetLastCellScroll(false) is in force.
void WriteByte(std::uint8_t b);
void WriteText(std::string_view text);
void SetLastCellScroll(bool scrolls);

// Local keyboard: KeyPressed does not consume; ReadKey waits and returns the
// next key, an extended key as 0 followed by its PC scan code. With no local
// keyboard KeyPressed is false and ReadKey answers 0 at once.
bool KeyPressed();
int ReadKey();
// A descriptor that is readable when a local key may be waiting; -1 when
// there is no local keyboard.
int KeyboardFd();

// Every operation above shows its result on the local display at once. A
// batch defers that to its end, so a run of operations costs one update.
class ScreenBatch {
 public:
  ScreenBatch();
  ~ScreenBatch();
  ScreenBatch(const ScreenBatch&) = delete;
  ScreenBatch& operator=(const ScreenBatch&) = delete;
};

// The one local screen, for drawing and for tests.
const ScreenModel& localScreen();
// Brings the local display up to date.
void flushLocalScreen();
// Blank screen, full window, CurrentAttr 7 (tests).
void resetLocalScreen();

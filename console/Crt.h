#pragma once
// The console services the engine uses, on the one local screen: an 80 x 25
// model of cells (code page 437 byte + PC attribute) drawn live on the
// sysop's terminal when there is one, and the local keyboard.
// Coordinates are 1-based, column first, relative to the current window.
#include <cstdint>
#include <string_view>

// Attribute for following writes: bits 0-3 foreground, 4-6 background, 7 blink.
extern std::uint8_t CurrentAttr;

void ClrScr();   // clear the window, cursor to (1,1)
void ClrEol();   // clear from the cursor to the window's right edge
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void Window(int x1, int y1, int x2, int y2);  // absolute, inclusive
void TextColor(int color);       // bits 0-3 (16-31 also set blink)
void TextBackground(int color);  // bits 4-7
void LowVideo();
void HighVideo();
void NormVideo();

// Writes one byte at the cursor in CurrentAttr: CR to column 1, LF down a
// row scrolling the window at its bottom, BS one column left, BEL sounds;
// every other byte is drawn. Writing the window's last cell scrolls it unless
// suppressLastCellScroll is set.
void WriteByte(std::uint8_t b);
void WriteText(std::string_view text);
void SetLastCellScroll(bool scrolls);

// Local keyboard: KeyPressed does not consume; ReadKey waits and returns the
// next key, an extended key as 0 followed by its PC scan code.
bool KeyPressed();
int ReadKey();
// A descriptor that is readable when a local key may be waiting; -1 when
// there is no local keyboard.
int KeyboardFd();

/*
 * Console-style free functions that do nothing: the cursor always reads (1,1), no key is ever
 * waiting, ReadKey answers 13 and KeyboardFd answers -1.
 */
#include "console/Crt.h"

// placeholder
std::uint8_t CurrentAttr = 7;
void ClrScr() {}
void ClrEol() {}
void GotoXY(int, int) {}
int WhereX() { return 1; }
int WhereY() { return 1; }
void Window(int, int, int, int) {}
void TextColor(int) {}
void TextBackground(int) {}
void LowVideo() {}
void HighVideo() {}
void NormVideo() {}
void WriteByte(std::uint8_t) {}
void WriteText(std::string_view) {}
void SetLastCellScroll(bool) {}
bool KeyPressed() { return false; }
int ReadKey() { return 13; }
int KeyboardFd() { return -1; }

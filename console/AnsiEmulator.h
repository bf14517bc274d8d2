#pragma once
// Draws the door's ANSI output on the local screen: the subset of sequences
// the door's own screens use. State persists across calls, so a sequence may
// be split over several writes. The caller's 80 x 25 screen is shown in the
// current window, which scrolls only when the caller's screen does or when
// text is drawn below the window.
#include <cstdint>
#include <string_view>

void emulateChar(std::uint8_t c);
void emulateText(std::string_view text);
// emulateText, then LF CR on a black background with the colours kept.
void emulateLine(std::string_view text);
void saveColors();
void restoreColors();
// Ends any sequence in progress.
void resetEmulator();
// Back to the program-start state: no sequence, no saved cursor position,
// grey on black as the saved colours (tests).
void restartEmulator();

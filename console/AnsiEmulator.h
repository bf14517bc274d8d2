#pragma once
// Draws the door's ANSI output on the local screen: the subset of sequences
// the door's own screens use. State persists across calls, so a sequence may
// be split over several writes.
#include <cstdint>
#include <string_view>

void EmulateChar(std::uint8_t c);
void EmulateText(std::string_view text);
// EmulateText, then LF CR on a black background with the colours kept.
void EmulateLine(std::string_view text);
void SaveColors();
void RestoreColors();
// Ends any sequence in progress.
void ResetEmulator();
// Back to the program-start state: no sequence, no saved cursor position,
// grey on black as the saved colours (tests).
void RestartEmulator();

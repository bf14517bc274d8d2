#pragma once
// Output to the caller and the local screen. Texts are code page 437 bytes;
// lines end in "\n\r".
#include <string_view>

namespace kit {

// Both sides.
void write(std::string_view text);
// PC colours: foreground 0-15, background 0-7.
void setColor(int fore, int back);
// 1-based, column first as everywhere in the engine.
void setCursor(int column, int row);
void clearScreen();
// The caller alone: a screen in a terminal language (RIP) the local screen
// does not draw.
void sendRemoteOnly(std::string_view bytes);
// The local screen alone, through its ANSI emulator.
void showLocalOnly(std::string_view bytes);
// ANSI text drawn on the local screen and, when toRemote, sent to the caller.
void displayThroughEmulator(std::string_view ansiText, bool toRemote);
// A screen file in the door's folder, named in any letter case; false when
// there is none.
bool sendFile(std::string_view fileName);

}  // namespace kit

#pragma once
// Everything the door shows: one call draws on the local screen (through the
// ANSI emulator) and sends the same bytes to the caller (skipped locally).
// Texts of any length go out whole. It only draws: pauses and the session's
// end belong to the session loop (engine/SessionLoop.h).
#include <cstdint>
#include <string_view>

namespace engine {

void sendText(std::string_view text);
void sendLine(std::string_view text);  // text + CR LF
void newLine();
void newLines(int count);
void sendChar(char c);
// Texts with colour codes "^\XY" (X background 0-7, Y foreground hex),
// "^\CL" clears the screen and "^\LF" starts a new line.
void sendColorText(std::string_view text);
void sendColorLine(std::string_view text);
void setFore(int color);   // 0-31
void setBack(int color);   // 0-7; above 7 is ignored
void setColor(int fore, int back);
void gotoXY(int column, int row);
void clearScreen();
// Bytes to one side alone, uncut: pictures in a terminal language the local
// screen does not speak go to the caller only, and the local screen may show
// a picture the caller is sent in another form.
void sendToCallerOnly(std::string_view bytes);
void showOnLocalScreenOnly(std::string_view bytes);
int foreColor();  // the local console's current colours
int backColor();
// The cursor's column on the local screen, which the caller's mirrors.
int whereX();

}  // namespace engine

/*
 * Each output call draws first through the local ANSI emulator, then sends the same bytes over the
 * caller's link unless the session is local. Colour calls turn PC colour numbers into ANSI SGR
 * sequences and record the caller's colours in session().engine. setBack reads the remoteFore that
 * setFore stored, so setColor sets the foreground first. Colour and cursor queries read the local
 * console, not the caller.
 */
#include "engine/Output.h"

#include <algorithm>
#include <string>

#include "comm/CommLink.h"
#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"

namespace engine {

namespace {

// Null both in a local session and when no link is held.
comm::CommLink* caller() { return isLocal(session().line) ? nullptr : callerLink().get(); }

// ANSI numbers the PC colours 0-7 with red and blue exchanged.
constexpr const char* kAnsiFore[8] = {"30", "34", "32", "36", "31", "35", "33", "37"};
constexpr const char* kAnsiBack[8] = {"40", "44", "42", "46", "41", "45", "43", "47"};

}  // namespace

void sendText(std::string_view text) {
  doorContext().emulator.emulateText(text);
  if (comm::CommLink* link = caller()) link->send(text);
}

// The link gets the text and then CR LF as two sends.
void sendLine(std::string_view text) {
  doorContext().emulator.emulateLine(text);
  if (comm::CommLink* link = caller()) {
    link->send(text);
    link->send("\r\n");
  }
}

void sendToCallerOnly(std::string_view bytes) {
  if (comm::CommLink* link = caller()) link->send(bytes);
}

void showOnLocalScreenOnly(std::string_view bytes) { doorContext().emulator.emulateText(bytes); }

void newLine() { sendLine({}); }

void newLines(int count) {
  for (int i = 0; i < count; ++i) newLine();
}

// The cast keeps bytes above 127 from turning negative on the way to the emulator.
void sendChar(char c) {
  doorContext().emulator.emulateChar(static_cast<std::uint8_t>(c));
  if (comm::CommLink* link = caller()) link->send(std::string_view(&c, 1));
}

// 8-15 add bold, 16-31 add blink, then the number folds into 0-7. For 12: ";1", then 12 - 8 = 4
// selects "31", giving ESC[;1;31m. remoteFore keeps the number as given, before folding.
void setFore(int color) {
  session().engine.remoteFore = static_cast<std::uint8_t>(color);
  std::string seq = "\x1b[";
  if (color >= 8 && color <= 15) seq += ";1";
  if (color >= 16 && color <= 31) seq += ";5";
  if (color > 15) color -= 16;
  if (color > 7) color -= 8;
  seq += ';';
  seq += kAnsiFore[color & 7];
  seq += 'm';
  sendText(seq);
}

void setBack(int color) {
  // Out of range: nothing is sent and remoteBack stays as it was.
  if (color < 0 || color > 7) return;
  // After light grey, "reset" is the shortest way to grey on black.
  if (session().engine.remoteFore == 7 && color == 0) {
    sendText("\x1b[0m");
  } else {
    sendText(std::string("\x1b[") + kAnsiBack[color] + "m");
  }
  session().engine.remoteBack = static_cast<std::uint8_t>(color);
}

void setColor(int fore, int back) {
  setFore(fore);
  setBack(back);
}

// ANSI wants row before column, the reverse of the arguments.
void gotoXY(int column, int row) {
  sendText("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "f");
}

void clearScreen() {
  setBack(0);
  // Terminals other than the DOS-style ones leave the cursor where it was on
  // ESC[2J; screens drawn after a clear expect the top-left corner.
  sendText("\x1b[2J\x1b[H");
}

// The low nibble of the console attribute is the foreground, the high nibble the background.
int foreColor() { return doorContext().console.attr & 0x0F; }
int backColor() { return (doorContext().console.attr >> 4) & 0x0F; }
int whereX() { return doorContext().console.whereX(); }

}  // namespace engine

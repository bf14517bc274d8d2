/*
 * Forwards each output call to one engine call, except the emulator display, which always draws on
 * the local screen and sends the same bytes to the caller only when asked.
 */
#include "kit/ScreenOutput.h"

#include "engine/Output.h"
#include "engine/ShowFile.h"

namespace kit {

void write(std::string_view text) { engine::sendText(text); }

void setColor(int fore, int back) { engine::setColor(fore, back); }

void setCursor(int column, int row) { engine::gotoXY(column, row); }

void clearScreen() { engine::clearScreen(); }

void sendRemoteOnly(std::string_view bytes) { engine::sendToCallerOnly(bytes); }

void showLocalOnly(std::string_view bytes) { engine::showOnLocalScreenOnly(bytes); }

void displayThroughEmulator(std::string_view ansiText, bool toRemote) {
  engine::showOnLocalScreenOnly(ansiText);
  if (toRemote) engine::sendToCallerOnly(ansiText);
}

bool sendFile(std::string_view fileName) { return engine::showFile(fileName); }

}  // namespace kit

#include "kit/ScreenOutput.h"

#include "engine/Output.h"
#include "engine/ShowFile.h"

namespace kit {

void write(std::string_view text) { sendText(text); }

void setColor(int fore, int back) { ::setColor(fore, back); }

void setCursor(int column, int row) { gotoXY(column, row); }

void clearScreen() { ::clearScreen(); }

void sendRemoteOnly(std::string_view bytes) { sendToCallerOnly(bytes); }

void showLocalOnly(std::string_view bytes) { showOnLocalScreenOnly(bytes); }

void displayThroughEmulator(std::string_view ansiText, bool toRemote) {
  showOnLocalScreenOnly(ansiText);
  if (toRemote) sendToCallerOnly(ansiText);
}

bool sendFile(std::string_view fileName) { return showFile(fileName); }

}  // namespace kit

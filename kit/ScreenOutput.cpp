#include "kit/ScreenOutput.h"

#include <algorithm>

#include "engine/Output.h"
#include "engine/ShowFile.h"

namespace kit {

void write(std::string_view text) {
  // The engine cuts each text to one output text's length; longer ones go
  // out in pieces so nothing is lost.
  constexpr std::size_t kPiece = 255;
  do {
    const std::size_t n = std::min(kPiece, text.size());
    sendText(text.substr(0, n));
    text.remove_prefix(n);
  } while (!text.empty());
}

void setColor(int fore, int back) { ::setColor(fore, back); }

void setCursor(int row, int column) { gotoXY(column, row); }

void clearScreen() { ::clearScreen(); }

void sendRemoteOnly(std::string_view bytes) { sendToCallerOnly(bytes); }

void showLocalOnly(std::string_view bytes) { showOnLocalScreenOnly(bytes); }

void displayThroughEmulator(std::string_view ansiText, bool toRemote) {
  showOnLocalScreenOnly(ansiText);
  if (toRemote) sendToCallerOnly(ansiText);
}

bool sendFile(std::string_view fileName) { return showFile(fileName); }

}  // namespace kit

// The colour-code writer: "^\XY" sets background X (0-7) and foreground Y
// (hex digit); "^\CL" clears the screen and "^\LF" starts a new line.
#include <cstdint>
#include <string_view>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Output.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

void applyCode(char x, char y) {
  if (x == 'C' && y == 'L') {
    clearScreen();
    return;
  }
  if (x == 'L' && y == 'F') {
    newLine();
    return;
  }
  // "lf" in any other spelling is not a colour either.
  bool lineFeedLike = (x == 'L' || x == 'l') && (y == 'F' || y == 'f');
  int fore = hexValue(y);
  if (fore >= 0 && !lineFeedLike) setFore(fore);
  if (x >= '0' && x <= '7') setBack(x - '0');
}

bool codeStartsAt(std::string_view text, std::size_t i) {
  return text[i] == '^' && i + 1 < text.size() && text[i + 1] == '\\';
}

// The local console's colours, kept here rather than in the emulator's one
// save slot, which the line end of sendColorLine uses for itself.
void restoreLocalColors(std::uint8_t attr) {
  doorContext().console.textColor(attr & 0x0F);
  doorContext().console.textBackground(attr >> 4);
}

}  // namespace

void sendColorText(std::string_view text) {
  std::uint8_t saved = doorContext().console.attr;
  if (text.empty()) {
    setFore(15);
    setBack(0);
    restoreLocalColors(saved);
    return;
  }
  int skip = 0;  // characters of the current code still to swallow
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (codeStartsAt(text, i)) {
      // A code cut off by the end of the text is dropped whole.
      if (i + 3 < text.size()) applyCode(text[i + 2], text[i + 3]);
      skip = 3;
    } else if (skip > 0) {
      --skip;
    } else {
      sendChar(text[i]);
    }
  }
}

void sendColorLine(std::string_view text) {
  std::uint8_t saved = doorContext().console.attr;
  sendColorText(text);
  doorContext().console.textBackground(0);
  newLine();
  restoreLocalColors(saved);
}

}  // namespace engine

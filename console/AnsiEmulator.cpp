#include "console/AnsiEmulator.h"

#include <string>

#include "console/LocalConsole.h"
#include "console/ScreenModel.h"

namespace {

enum class State : std::uint8_t { Normal = 0, Escape = 1, Sequence = 2 };

constexpr std::size_t kMaxParamText = 255;
constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

State emuState = State::Normal;
std::string paramText;
int savedX = 0, savedY = 0;
int savedFore = 7, savedBack = 0;

// The caller's cursor, on the caller's 80 x 25 screen, and how that screen
// lies in the local window, which a status bar may make shorter: viewTop
// caller rows sit above the window's first row. The window scrolls when the
// caller's screen does, or when text is drawn on a row below it; never just
// because a line end reached its bottom row. At the right edge the cursor
// waits to wrap until the next character, as a terminal's does.
int callerX = 1, callerY = 1;
int viewTop = 0;
bool wrapPending = false;
// Where this emulator last left the local cursor: when it is found elsewhere,
// someone else wrote on the screen, and the caller's cursor is taken from it.
int placedX = -1, placedY = -1;

int windowHeight() { return localScreen().windowBottom() - localScreen().windowTop() + 1; }

void followLocalCursor() {
  if (localWhereX() == placedX && localWhereY() == placedY) return;
  callerX = localWhereX();
  callerY = localWhereY() + viewTop;
  wrapPending = false;
}

void placeCursor() {
  int y = callerY - viewTop;
  if (y < 1) y = 1;
  if (y > windowHeight()) y = windowHeight();
  localGotoXY(callerX, y);
  placedX = localWhereX();
  placedY = localWhereY();
}

// Scrolls the local window up by rows, new rows blank in the current colours.
void scrollWindow(int rows) {
  localSetLastCellScroll(true);
  for (int i = 0; i < rows; ++i) {
    localGotoXY(1, windowHeight());
    localWriteByte(10);
  }
}

// Brings the caller's cursor row into the window before something is drawn.
void showCallerRow() {
  const int below = callerY - viewTop - windowHeight();
  if (below > 0) {
    scrollWindow(below);
    viewTop += below;
  } else if (callerY - viewTop < 1) {
    viewTop = callerY - 1;
  }
}

void lineFeed() {
  wrapPending = false;
  if (callerY < kScreenRows) {
    ++callerY;
  } else {
    // The caller's screen scrolls, and the window with it.
    scrollWindow(1);
  }
  placeCursor();
}

void homeOnClearedScreen() {
  callerX = callerY = 1;
  viewTop = 0;
  wrapPending = false;
  placeCursor();
}

// The next parameter: the digits before the first ";" (none read as 0),
// which are taken off together with the ";". Kept to 16 bits, as the
// attribute command reads it; cursor commands take the low 8.
unsigned nextParam() {
  unsigned value = 0;
  std::size_t i = 0;
  while (i < paramText.size() && paramText[i] >= '0' && paramText[i] <= '9') {
    value = (value * 10 + static_cast<unsigned>(paramText[i] - '0')) & 0xFFFF;
    ++i;
  }
  paramText.erase(0, i < paramText.size() ? i + 1 : i);
  return value;
}

int nextCount() {
  int n = static_cast<int>(nextParam() & 0xFF);
  return n == 0 ? 1 : n;
}

void cursorPosition() {
  int row = static_cast<int>(nextParam() & 0xFF);
  int col = static_cast<int>(nextParam() & 0xFF);
  if (row == 0) row = 1;
  if (col == 0) col = 1;
  if (row > kScreenRows) row = kScreenRows;
  if (col > kScreenCols) col = kScreenCols;
  callerX = col;
  callerY = row;
  wrapPending = false;
  placeCursor();
}

void cursorMove(int dx, int dy) {
  int n = nextCount();
  int x = callerX + dx * n;
  int y = callerY + dy * n;
  if (x < 1) x = 1;
  if (x > kScreenCols) x = kScreenCols;
  if (y < 1) y = 1;
  if (y > kScreenRows) y = kScreenRows;
  callerX = x;
  callerY = y;
  wrapPending = false;
  placeCursor();
}

// Backgrounds for 40-47 in PC numbering. Only the colour bits change: blink
// set by 5 stays, as it does on the caller's terminal.
constexpr std::uint8_t kBack[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kFore[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void applyAttribute(unsigned v) {
  if (v == 0) {
    localLowVideo();
    localTextColor(7);
    localTextBackground(0);
  } else if (v == 1) {
    localHighVideo();
  } else if (v == 5) {
    CurrentAttr |= 0x80;
  } else if (v == 7) {
    localLowVideo();
    unsigned a = CurrentAttr;
    CurrentAttr = static_cast<std::uint8_t>(((a & 7) << 4) + ((a & 112) >> 4) + (a & 128));
  } else if (v >= 30 && v <= 37) {
    CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 248) + kFore[v - 30]);
  } else if (v >= 40 && v <= 47) {
    CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 0x8F) | (kBack[v - 40] << 4));
  }
}

void setAttributes() {
  if (paramText.empty()) applyAttribute(0);  // ESC [ m is a reset
  while (!paramText.empty()) applyAttribute(nextParam());
}

void endSequence(std::uint8_t c) {
  switch (c) {
    case 'H':
    case 'f':
      cursorPosition();
      break;
    case 'A':
      cursorMove(0, -1);
      break;
    case 'B':
      cursorMove(0, 1);
      break;
    case 'C':
      cursorMove(1, 0);
      break;
    case 'D':
      cursorMove(-1, 0);
      break;
    case 'J':
      localClrScr();
      homeOnClearedScreen();
      break;
    case 'K':
      localClrEol();
      break;
    case 'm':
      setAttributes();
      break;
    case 's':
      savedX = callerX;
      savedY = callerY;
      break;
    case 'u':
      // Before any save, home.
      callerX = savedX < 1 ? 1 : savedX;
      callerY = savedY < 1 ? 1 : savedY;
      wrapPending = false;
      placeCursor();
      break;
    default:
      break;  // unknown: the sequence is dropped
  }
  resetEmulator();
}

void drawOnConsole(std::uint8_t c) {
  if (wrapPending) {
    callerX = 1;
    lineFeed();
  }
  showCallerRow();
  placeCursor();
  // The window never scrolls for a drawn cell; the caller's cursor says
  // where the next one goes.
  localSetLastCellScroll(false);
  localWriteByte(c);
  localSetLastCellScroll(true);
  if (callerX < kScreenCols)
    ++callerX;
  else
    wrapPending = true;
  placeCursor();
}

void writeToConsole(std::uint8_t c) {
  switch (c) {
    case 7:
      localWriteByte(c);
      return;
    case 8:
      if (callerX > 1) --callerX;
      wrapPending = false;
      placeCursor();
      return;
    case 10:
      lineFeed();
      return;
    case 13:
      callerX = 1;
      wrapPending = false;
      placeCursor();
      return;
    default:
      drawOnConsole(c);
  }
}

void emulate(std::uint8_t c) {
  followLocalCursor();
  switch (emuState) {
    case State::Normal:
      if (c == 9) {
        callerX = (callerX / 8 + 1) * 8;
        if (callerX > kScreenCols) callerX = kScreenCols;
        wrapPending = false;
        placeCursor();
      } else if (c == 12) {
        localClrScr();
        homeOnClearedScreen();
      } else if (c == 27) {
        emuState = State::Escape;
      } else {
        writeToConsole(c);
      }
      break;
    case State::Escape:
      if (c == '[') {
        emuState = State::Sequence;
        paramText.clear();
      } else {
        emuState = State::Normal;
      }
      break;
    case State::Sequence:
      if ((c >= '0' && c <= '9') || c == ';') {
        if (paramText.size() < kMaxParamText) paramText += static_cast<char>(c);
      } else {
        endSequence(c);
      }
      break;
  }
}

}  // namespace

void emulateChar(std::uint8_t c) {
  ScreenBatch batch;
  emulate(c);
}

void emulateText(std::string_view text) {
  ScreenBatch batch;
  for (char c : text) emulate(static_cast<std::uint8_t>(c));
}

void emulateLine(std::string_view text) {
  ScreenBatch batch;
  emulateText(text);
  saveColors();
  localTextBackground(0);
  emulate(10);
  emulate(13);
  restoreColors();
}

void saveColors() {
  savedFore = CurrentAttr & 15;
  savedBack = CurrentAttr >> 4;
}

void restoreColors() {
  localTextColor(savedFore);
  localTextBackground(savedBack);
}

void resetEmulator() {
  emuState = State::Normal;
  paramText.clear();
}

void restartEmulator() {
  resetEmulator();
  callerX = callerY = 1;
  viewTop = 0;
  wrapPending = false;
  placedX = placedY = -1;
  savedX = savedY = 0;
  savedFore = 7;
  savedBack = 0;
}

/*
 * Interprets door output byte by byte through a three-state machine (plain text, after ESC, inside
 * ESC [), gathering digits and semicolons in paramText_ until a final byte picks a command. Cursor
 * moves and drawing first update the caller's cursor on an 80 x 25 screen, and placeCursor then
 * maps it into the local window through viewTop_. followLocalCursor runs before each byte, so
 * writes made by other code on the console reset the caller's cursor. Each public entry point
 * holds a ScreenBatch on the console for the whole call.
 */
#include "console/AnsiEmulator.h"

#include "console/LocalConsole.h"

namespace console {

namespace {

// Parameter text past this length is dropped rather than stored, so a runaway sequence cannot grow
// paramText_ without bound.
constexpr std::size_t kMaxParamText = 255;
constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;
// Backgrounds for 40-47 in PC numbering. Only the colour bits change: blink
// set by 5 stays, as it does on the caller's terminal.
constexpr std::uint8_t kBack[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// ANSI colour n becomes PC colour kFore[n]; for example 31 reads index 1 and gives 4.
constexpr std::uint8_t kFore[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

// Both window ends are inclusive: a window from row 2 to row 24 gives 23.
int AnsiEmulator::windowHeight() const { return console_.screen().windowBottom() - console_.screen().windowTop() + 1; }

// placedX_ and placedY_ start at -1, so the first byte ever emulated always takes the caller's
// cursor from the local one.
void AnsiEmulator::followLocalCursor() {
  if (console_.whereX() == placedX_ && console_.whereY() == placedY_) return;
  callerX_ = console_.whereX();
  callerY_ = console_.whereY() + viewTop_;
  wrapPending_ = false;
}

// Subtracts viewTop_ and clamps into 1..windowHeight: callerY_ 25 with viewTop_ 2 in a 23-row
// window gives row 23. The position gotoXY actually reached is recorded for followLocalCursor.
void AnsiEmulator::placeCursor() {
  int y = callerY_ - viewTop_;
  if (y < 1) y = 1;
  if (y > windowHeight()) y = windowHeight();
  console_.gotoXY(callerX_, y);
  placedX_ = console_.whereX();
  placedY_ = console_.whereY();
}

// Scrolls the local window up by rows, new rows blank in the current colours.
void AnsiEmulator::scrollWindow(int rows) {
  console_.setLastCellScroll(true);
  for (int i = 0; i < rows; ++i) {
    // One LF on the bottom row for each row wanted, each scrolling the window by one.
    console_.gotoXY(1, windowHeight());
    console_.writeByte(10);
  }
}

// Brings the caller's cursor row into the window before something is drawn.
void AnsiEmulator::showCallerRow() {
  // Caller rows below the window: callerY_ 25, viewTop_ 0 and a 23-row window give 2, so the
  // window scrolls two rows and viewTop_ becomes 2.
  const int below = callerY_ - viewTop_ - windowHeight();
  if (below > 0) {
    scrollWindow(below);
    viewTop_ += below;
  } else if (callerY_ - viewTop_ < 1) {
    // A row above the window never scrolls back; only viewTop_ moves, so that row becomes the
    // window's first.
    viewTop_ = callerY_ - 1;
  }
}

void AnsiEmulator::lineFeed() {
  wrapPending_ = false;
  // On row 25 the caller's cursor stays put and the window scrolls one row; viewTop_ is unchanged
  // because the caller's rows move up with it.
  if (callerY_ < kScreenRows) {
    ++callerY_;
  } else {
    // The caller's screen scrolls, and the window with it.
    scrollWindow(1);
  }
  placeCursor();
}

// viewTop_ 0 lines caller row 1 up with window row 1 again.
void AnsiEmulator::homeOnClearedScreen() {
  callerX_ = callerY_ = 1;
  viewTop_ = 0;
  wrapPending_ = false;
  placeCursor();
}

// The next parameter: the digits before the first ";" (none read as 0),
// which are taken off together with the ";". Kept to 16 bits, as the
// attribute command reads it; cursor commands take the low 8.
unsigned AnsiEmulator::nextParam() {
  unsigned value = 0;
  std::size_t i = 0;
  while (i < paramText_.size() && paramText_[i] >= '0' && paramText_[i] <= '9') {
    // The mask is taken at each step, so 70000 reads as 4464.
    value = (value * 10 + static_cast<unsigned>(paramText_[i] - '0')) & 0xFFFF;
    ++i;
  }
  // Only digits and ';' are ever stored, so a byte left at i is a ';' and goes too: "12;5" returns
  // 12 and leaves "5".
  paramText_.erase(0, i < paramText_.size() ? i + 1 : i);
  return value;
}

int AnsiEmulator::nextCount() {
  // Zero or no parameter means 1, and so does 256, whose low 8 bits are 0.
  int n = static_cast<int>(nextParam() & 0xFF);
  return n == 0 ? 1 : n;
}

void AnsiEmulator::cursorPosition() {
  // Row comes before column; 0 or missing reads as 1 and larger values clamp, so ESC [ 30;90 H
  // lands at column 80, row 25.
  int row = static_cast<int>(nextParam() & 0xFF);
  int col = static_cast<int>(nextParam() & 0xFF);
  if (row == 0) row = 1;
  if (col == 0) col = 1;
  if (row > kScreenRows) row = kScreenRows;
  if (col > kScreenCols) col = kScreenCols;
  callerX_ = col;
  callerY_ = row;
  wrapPending_ = false;
  placeCursor();
}

// dx and dy give only the direction; the count scales them and the result clamps to the screen,
// which never scrolls for a move.
void AnsiEmulator::cursorMove(int dx, int dy) {
  int n = nextCount();
  int x = callerX_ + dx * n;
  int y = callerY_ + dy * n;
  if (x < 1) x = 1;
  if (x > kScreenCols) x = kScreenCols;
  if (y < 1) y = 1;
  if (y > kScreenRows) y = kScreenRows;
  callerX_ = x;
  callerY_ = y;
  wrapPending_ = false;
  placeCursor();
}


// Codes other than 0, 1, 5, 7, 30-37 and 40-47 change nothing.
void AnsiEmulator::applyAttribute(unsigned v) {
  if (v == 0) {
    console_.lowVideo();
    console_.textColor(7);
    console_.textBackground(0);
  } else if (v == 1) {
    console_.highVideo();
  } else if (v == 5) {
    console_.attr |= 0x80;
  } else if (v == 7) {
    console_.lowVideo();
    unsigned a = console_.attr;
    // Foreground bits 0-2 and background bits 4-6 swap, blink stays and bit 3 is dropped: 0x17
    // becomes 0x71.
    console_.attr = static_cast<std::uint8_t>(((a & 7) << 4) + ((a & 112) >> 4) + (a & 128));
  } else if (v >= 30 && v <= 37) {
    // Bits 3-7 (intensity, background, blink) stay; only the three colour bits change.
    console_.attr = static_cast<std::uint8_t>((console_.attr & 248) + kFore[v - 30]);
  } else if (v >= 40 && v <= 47) {
    console_.attr = static_cast<std::uint8_t>((console_.attr & 0x8F) | (kBack[v - 40] << 4));
  }
}

// Parameters apply left to right, so in ESC [ 0;1;33 m the reset comes first and 33 then sets
// colour 6.
void AnsiEmulator::setAttributes() {
  if (paramText_.empty()) applyAttribute(0);  // ESC [ m is a reset
  while (!paramText_.empty()) applyAttribute(nextParam());
}

// Any final byte ends the sequence through endSequence, whether its command is known or not.
void AnsiEmulator::finishSequence(std::uint8_t c) {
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
      // Every J parameter clears the whole window; the parameter text is not read.
      console_.clrScr();
      homeOnClearedScreen();
      break;
    case 'K':
      console_.clrEol();
      break;
    case 'm':
      setAttributes();
      break;
    case 's':
      savedX_ = callerX_;
      savedY_ = callerY_;
      break;
    case 'u':
      // Before any save, home.
      callerX_ = savedX_ < 1 ? 1 : savedX_;
      callerY_ = savedY_ < 1 ? 1 : savedY_;
      wrapPending_ = false;
      placeCursor();
      break;
    default:
      break;  // unknown: the sequence is dropped
  }
  endSequence();
}

void AnsiEmulator::drawOnConsole(std::uint8_t c) {
  // The wrap is carried out only once a character needs the next line, so an 80-column line
  // followed by CR LF leaves no empty line.
  if (wrapPending_) {
    callerX_ = 1;
    lineFeed();
  }
  showCallerRow();
  placeCursor();
  // The window never scrolls for a drawn cell; the caller's cursor says
  // where the next one goes.
  console_.setLastCellScroll(false);
  console_.writeByte(c);
  console_.setLastCellScroll(true);
  // At column 80 the cursor stays put and the wrap waits.
  if (callerX_ < kScreenCols)
    ++callerX_;
  else
    wrapPending_ = true;
  placeCursor();
}

void AnsiEmulator::writeToConsole(std::uint8_t c) {
  switch (c) {
    case 7:
      console_.writeByte(c);
      return;
    case 8:
      // BS moves left without erasing and stops at column 1.
      if (callerX_ > 1) --callerX_;
      wrapPending_ = false;
      placeCursor();
      return;
    case 10:
      lineFeed();
      return;
    case 13:
      callerX_ = 1;
      wrapPending_ = false;
      placeCursor();
      return;
    default:
      drawOnConsole(c);
  }
}

void AnsiEmulator::emulate(std::uint8_t c) {
  followLocalCursor();
  switch (state_) {
    case State::Normal:
      if (c == 9) {
        // The next multiple of 8: column 1 goes to 8, 8 to 16, and 75 to 80 after clamping.
        callerX_ = (callerX_ / 8 + 1) * 8;
        if (callerX_ > kScreenCols) callerX_ = kScreenCols;
        wrapPending_ = false;
        placeCursor();
      } else if (c == 12) {
        console_.clrScr();
        homeOnClearedScreen();
      } else if (c == 27) {
        state_ = State::Escape;
      } else {
        writeToConsole(c);
      }
      break;
    case State::Escape:
      if (c == '[') {
        state_ = State::Sequence;
        paramText_.clear();
      } else {
        // ESC followed by anything but '[' drops both bytes.
        state_ = State::Normal;
      }
      break;
    case State::Sequence:
      if ((c >= '0' && c <= '9') || c == ';') {
        if (paramText_.size() < kMaxParamText) paramText_ += static_cast<char>(c);
      } else {
        finishSequence(c);
      }
      break;
  }
}


void AnsiEmulator::emulateChar(std::uint8_t c) {
  ScreenBatch batch(console_);
  emulate(c);
}

void AnsiEmulator::emulateText(std::string_view text) {
  ScreenBatch batch(console_);
  for (char c : text) emulate(static_cast<std::uint8_t>(c));
}

// Colours are saved in the slots the public saveColors uses, so this replaces any colours a caller
// saved before it.
void AnsiEmulator::emulateLine(std::string_view text) {
  ScreenBatch batch(console_);
  emulateText(text);
  saveColors();
  // Black only for the LF CR, so a row the LF scrolls in is blank on black.
  console_.textBackground(0);
  emulate(10);
  emulate(13);
  restoreColors();
}

void AnsiEmulator::saveColors() {
  savedFore_ = console_.attr & 15;
  // Blink goes to bit 3 of savedBack_, and textBackground puts it back in bit 7.
  savedBack_ = console_.attr >> 4;
}

void AnsiEmulator::restoreColors() {
  console_.textColor(savedFore_);
  console_.textBackground(savedBack_);
}

void AnsiEmulator::endSequence() {
  state_ = State::Normal;
  paramText_.clear();
}

}  // namespace console

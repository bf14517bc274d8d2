/*
 * Carries the Crt-style calls onto a screen model, and on to a display and keyboard that may each
 * be absent. Each call that changes the screen holds a ScreenBatch around its change. flush shows
 * the model on the display along with the droppable row range, and readKey flushes before it
 * waits.
 */
#include "console/LocalConsole.h"

#include "console/LocalDisplay.h"
#include "console/LocalKeyboard.h"

namespace console {

void LocalConsole::setDroppableRows(int first, int last) {
  // A repeat of the current range does nothing; a change is shown at once.
  if (first == droppableFirst_ && last == droppableLast_) return;
  droppableFirst_ = first;
  droppableLast_ = last;
  flush();
}

void LocalConsole::flush() {
  if (display_) display_->show(screen_, droppableFirst_, droppableLast_);
}

void LocalConsole::clrScr() {
  ScreenBatch batch(*this);
  screen_.clearWindow(attr);
}

void LocalConsole::clrEol() {
  ScreenBatch batch(*this);
  screen_.clearToEol(attr);
}

void LocalConsole::gotoXY(int x, int y) {
  ScreenBatch batch(*this);
  screen_.gotoXY(x, y);
}

void LocalConsole::window(int x1, int y1, int x2, int y2) {
  ScreenBatch batch(*this);
  screen_.setWindow(x1, y1, x2, y2);
}

void LocalConsole::textColor(int color) {
  // Bit 4 of color sets blink, so 20 gives foreground 4 with blink; background bits 4-6 stay.
  std::uint8_t blink = (color & 16) ? 0x80 : 0;
  attr = static_cast<std::uint8_t>((attr & 0x70) | (color & 15) | blink);
}

void LocalConsole::textBackground(int color) {
  // Only the low four bits are used, and bit 3 lands in the blink bit 7.
  attr = static_cast<std::uint8_t>((attr & 0x0F) | ((color & 15) << 4));
}

void LocalConsole::writeByte(std::uint8_t b) {
  ScreenBatch batch(*this);
  if (b == 7 && display_) display_->bell();
  screen_.put(b, attr);
}

void LocalConsole::writeText(std::string_view text) {
  ScreenBatch batch(*this);
  for (char c : text) writeByte(static_cast<std::uint8_t>(c));
}

bool LocalConsole::keyPressed() { return keyboard_ && keyboard_->keyPressed(); }

int LocalConsole::readKey() {
  flush();
  // With no keyboard this returns 0 at once instead of waiting.
  return keyboard_ ? keyboard_->readKey() : 0;
}

Waitable LocalConsole::keyboardWaitable() const { return keyboard_ ? keyboard_->waitable() : Waitable{}; }

}  // namespace console

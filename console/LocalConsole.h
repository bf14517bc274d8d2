#pragma once
// The local console: the sysop's screen and keyboard only (hence the local
// prefix in its users' words), never the caller's side. The one local screen
// is an 80 x 25 model of cells (code page 437 byte + PC attribute) drawn live
// on the sysop's terminal when there is one.
// Coordinates are 1-based, column first, relative to the current window.
#include <cstdint>
#include <string_view>

#include "base/Waitable.h"
#include "console/ScreenModel.h"

namespace console {

class LocalDisplay;
class LocalKeyboard;

class LocalConsole {
 public:
  static constexpr std::uint8_t kStartupAttr = 7;

  LocalConsole() = default;
  LocalConsole(const LocalConsole&) = delete;
  LocalConsole& operator=(const LocalConsole&) = delete;

  // Attribute for following writes: bits 0-3 foreground, 4-6 background, 7
  // blink.
  std::uint8_t attr = kStartupAttr;

  void clrScr();  // clear the window, cursor to (1,1)
  void clrEol();  // clear from the cursor to the window's right edge
  // A position outside the window is clamped to the window's nearest edge.
  void gotoXY(int x, int y);
  int whereX() const { return screen_.whereX(); }
  int whereY() const { return screen_.whereY(); }
  // Absolute, inclusive; clamped to the screen, ignored when empty. The
  // cursor goes to the window's top left.
  void window(int x1, int y1, int x2, int y2);
  void textColor(int color);       // bits 0-3 and blink: 16-31 blink, 0-15 do not
  void textBackground(int color);  // bits 4-7 (so 8-15 also blink)
  void lowVideo() { attr &= 0xF7; }
  void highVideo() { attr |= 0x08; }
  void normVideo() { attr = kStartupAttr; }  // grey on black

  // Writes one byte at the cursor in attr: CR to column 1, LF down a row
  // scrolling the window at its bottom, BS one column left, BEL sounds;
  // every other byte is drawn. Writing the window's last cell scrolls it
  // unless setLastCellScroll(false) is in force.
  void writeByte(std::uint8_t b);
  void writeText(std::string_view text);
  void setLastCellScroll(bool scrolls) { screen_.setLastCellScroll(scrolls); }

  // Local keyboard: keyPressed does not consume; readKey waits and returns
  // the next key, an extended key as 0 followed by its PC scan code. With no
  // local keyboard keyPressed is false and readKey answers 0 at once.
  bool keyPressed();
  int readKey();
  // Ready when a local key may be waiting; invalid when there is no local
  // keyboard.
  Waitable keyboardWaitable() const;

  // Rows (absolute, inclusive) that a terminal with fewer than 25 rows may
  // leave out, from the top down: the door's text window, so that a status
  // bar outside it is always seen. None until set: the bottom rows are cut.
  void setDroppableRows(int first, int last);

  const ScreenModel& screen() const { return screen_; }
  // Brings the local display up to date (at the end of the outermost batch).
  void flush();

  // Where the screen is shown and the keys come from; nullptr for none (the
  // model is kept all the same). Not owned.
  void setDisplay(LocalDisplay* display) { display_ = display; }
  LocalDisplay* display() const { return display_; }
  void setKeyboard(LocalKeyboard* keyboard) { keyboard_ = keyboard; }
  LocalKeyboard* keyboard() const { return keyboard_; }

 private:
  friend class ScreenBatch;

  ScreenModel screen_;
  LocalDisplay* display_ = nullptr;
  LocalKeyboard* keyboard_ = nullptr;
  int batchDepth_ = 0;
  int droppableFirst_ = 0;
  int droppableLast_ = -1;
};

// Every operation above shows its result on the local display at once. A
// batch defers that to its end, so a run of operations costs one update.
class ScreenBatch {
 public:
  explicit ScreenBatch(LocalConsole& console) : console_(console) { ++console_.batchDepth_; }
  ~ScreenBatch() {
    if (--console_.batchDepth_ == 0) console_.flush();
  }
  ScreenBatch(const ScreenBatch&) = delete;
  ScreenBatch& operator=(const ScreenBatch&) = delete;

 private:
  LocalConsole& console_;
};

}  // namespace console

#pragma once
// Draws the door's ANSI output on the local console: the subset of sequences
// the door's own screens use. State persists across calls, so a sequence may
// be split over several writes. The caller's 80 x 25 screen is shown in the
// current window, which scrolls only when the caller's screen does or when
// text is drawn below the window.
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

class LocalConsole;

class AnsiEmulator {
 public:
  explicit AnsiEmulator(LocalConsole& console) : console_(console) {}
  AnsiEmulator(const AnsiEmulator&) = delete;
  AnsiEmulator& operator=(const AnsiEmulator&) = delete;

  void emulateChar(std::uint8_t c);
  void emulateText(std::string_view text);
  // emulateText, then LF CR on a black background with the colours kept.
  void emulateLine(std::string_view text);
  void saveColors();
  void restoreColors();
  // Ends any sequence in progress.
  void endSequence();

 private:
  enum class State : std::uint8_t { Normal = 0, Escape = 1, Sequence = 2 };

  int windowHeight() const;
  void followLocalCursor();
  void placeCursor();
  void scrollWindow(int rows);
  void showCallerRow();
  void lineFeed();
  void homeOnClearedScreen();
  unsigned nextParam();
  int nextCount();
  void cursorPosition();
  void cursorMove(int dx, int dy);
  void applyAttribute(unsigned v);
  void setAttributes();
  void finishSequence(std::uint8_t c);
  void drawOnConsole(std::uint8_t c);
  void writeToConsole(std::uint8_t c);
  void emulate(std::uint8_t c);

  LocalConsole& console_;
  State state_ = State::Normal;
  std::string paramText_;
  int savedX_ = 0, savedY_ = 0;
  int savedFore_ = 7, savedBack_ = 0;
  // The caller's cursor, on the caller's 80 x 25 screen, and how that screen
  // lies in the local window, which a status bar may make shorter: viewTop
  // caller rows sit above the window's first row. The window scrolls when
  // the caller's screen does, or when text is drawn on a row below it; never
  // just because a line end reached its bottom row. At the right edge the
  // cursor waits to wrap until the next character, as a terminal's does.
  int callerX_ = 1, callerY_ = 1;
  int viewTop_ = 0;
  bool wrapPending_ = false;
  // Where this emulator last left the local cursor: when it is found
  // elsewhere, someone else wrote on the screen, and the caller's cursor is
  // taken from it.
  int placedX_ = -1, placedY_ = -1;
};

}  // namespace console

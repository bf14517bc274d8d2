#pragma once
// The local screen as 80 x 25 cells of a code page 437 byte and a PC
// attribute, with a text window, a cursor inside it and the writing rules of
// a PC text console. Knows nothing of terminals: drawing it is someone
// else's job.
#include <array>
#include <cstdint>

namespace console {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenModel {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  ScreenModel() { reset(); }
  // Blank grey-on-black screen, full-screen window, cursor home.
  void reset();

  // Absolute, 1-based; positions off the screen read as a blank cell.
  const Cell& cell(int x, int y) const;

  // Absolute, inclusive. Coordinates are clamped to the screen; a window
  // that is then empty is ignored. The cursor goes to the window's top left.
  void setWindow(int x1, int y1, int x2, int y2);
  int windowLeft() const { return left_; }
  int windowTop() const { return top_; }
  int windowRight() const { return right_; }
  int windowBottom() const { return bottom_; }

  // Relative to the window. A position outside the window is clamped to its
  // nearest edge, so no request can put the cursor off the window.
  void gotoXY(int x, int y);
  int whereX() const { return x_; }
  int whereY() const { return y_; }
  // Absolute cursor position, for drawing.
  int cursorColumn() const { return left_ + x_ - 1; }
  int cursorRow() const { return top_ + y_ - 1; }

  void clearWindow(std::uint8_t attr);
  void clearToEol(std::uint8_t attr);

  // CR, LF, BS as a PC console treats them; BEL changes nothing here; every
  // other byte is drawn at the cursor, wrapping at the window's right edge.
  // New rows scrolled in are blanks in attr.
  void put(std::uint8_t byte, std::uint8_t attr);

  // When off, writing the window's last cell leaves the cursor on it with
  // the wrap held back until the next drawn byte, so the window does not
  // scroll for that one cell.
  void setLastCellScroll(bool scrolls) { lastCellScrolls_ = scrolls; }

 private:
  void scrollUp(std::uint8_t attr);
  void lineFeed(std::uint8_t attr);
  Cell& at(int absX, int absY) { return cells_[absY - 1][absX - 1]; }
  int width() const { return right_ - left_ + 1; }
  int height() const { return bottom_ - top_ + 1; }

  std::array<std::array<Cell, kCols>, kRows> cells_;
  int left_ = 1, top_ = 1, right_ = kCols, bottom_ = kRows;
  int x_ = 1, y_ = 1;
  bool wrapPending_ = false;
  bool lastCellScrolls_ = true;
};

}  // namespace console

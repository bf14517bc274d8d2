/*
 * put is the one writing path: it keeps the window-relative cursor inside the window, and wraps,
 * line-feeds and scrolls through lineFeed and scrollUp. at() takes absolute positions, so each
 * caller adds the window's offset. wrapPending_ only ever holds a wrap after the last cell when
 * last-cell scrolling is off.
 */
#include "console/ScreenModel.h"

#include <algorithm>

namespace console {

void ScreenModel::reset() {
  for (auto& row : cells_) row.fill(Cell{});
  left_ = top_ = 1;
  right_ = kCols;
  bottom_ = kRows;
  x_ = y_ = 1;
  wrapPending_ = false;
  lastCellScrolls_ = true;
}

const Cell& ScreenModel::cell(int x, int y) const {
  static const Cell blank{};
  // Any off-screen position reads the same shared blank cell.
  if (x < 1 || x > kCols || y < 1 || y > kRows) return blank;
  return cells_[y - 1][x - 1];
}

void ScreenModel::setWindow(int x1, int y1, int x2, int y2) {
  x1 = std::clamp(x1, 1, kCols);
  x2 = std::clamp(x2, 1, kCols);
  y1 = std::clamp(y1, 1, kRows);
  y2 = std::clamp(y2, 1, kRows);
  // Checked after clamping, so a window wholly off one edge collapses to a line there rather than
  // being refused.
  if (x1 > x2 || y1 > y2) return;
  left_ = x1;
  top_ = y1;
  right_ = x2;
  bottom_ = y2;
  gotoXY(1, 1);
}

void ScreenModel::gotoXY(int x, int y) {
  x_ = std::clamp(x, 1, width());
  y_ = std::clamp(y, 1, height());
  wrapPending_ = false;
}

void ScreenModel::clearWindow(std::uint8_t attr) {
  for (int y = top_; y <= bottom_; ++y)
    for (int x = left_; x <= right_; ++x) at(x, y) = Cell{' ', attr};
  gotoXY(1, 1);
}

void ScreenModel::clearToEol(std::uint8_t attr) {
  for (int x = cursorColumn(); x <= right_; ++x) at(x, cursorRow()) = Cell{' ', attr};
}

void ScreenModel::scrollUp(std::uint8_t attr) {
  for (int y = top_; y < bottom_; ++y)
    std::copy_n(&at(left_, y + 1), width(), &at(left_, y));
  std::fill_n(&at(left_, bottom_), width(), Cell{' ', attr});
}

void ScreenModel::lineFeed(std::uint8_t attr) {
  if (y_ < height())
    ++y_;
  else
    scrollUp(attr);
}

void ScreenModel::put(std::uint8_t byte, std::uint8_t attr) {
  switch (byte) {
    case 7:
      return;
    case 8:
      // With a wrap pending the cursor is already on the cell just written, so BS only cancels the
      // wrap.
      if (x_ > 1 && !wrapPending_) --x_;
      wrapPending_ = false;
      return;
    case 10:
      wrapPending_ = false;
      lineFeed(attr);
      return;
    case 13:
      wrapPending_ = false;
      x_ = 1;
      return;
    default:
      break;
  }
  // The held-back wrap happens now, just before the next drawn byte.
  if (wrapPending_) {
    wrapPending_ = false;
    x_ = 1;
    lineFeed(attr);
  }
  at(cursorColumn(), cursorRow()) = Cell{byte, attr};
  if (x_ < width()) {
    ++x_;
  } else if (!lastCellScrolls_ && y_ == height()) {
    wrapPending_ = true;
  } else {
    x_ = 1;
    lineFeed(attr);
  }
}

}  // namespace console

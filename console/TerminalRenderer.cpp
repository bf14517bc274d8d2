#include "console/TerminalRenderer.h"

#include <algorithm>

#include "base/Cp437.h"
#include "console/ShownRows.h"

namespace console {

namespace {

// PC colours count blue, green, red from bit 0; ANSI counts red, green, blue.
int ansiColor(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

}  // namespace

std::string TerminalRenderer::sgr(std::uint8_t attr) {
  int fg = attr & 7;
  bool bright = attr & 8;
  int bg = (attr >> 4) & 7;
  std::string s = "\x1b[0;";
  s += std::to_string((bright ? 90 : 30) + ansiColor(fg));
  s += ';';
  s += std::to_string(40 + ansiColor(bg));
  if (attr & 0x80) s += ";5";
  s += 'm';
  return s;
}

void TerminalRenderer::setSize(int cols, int rows) {
  cols_ = std::max(0, cols);
  rows_ = std::max(0, rows);
  valid_ = false;
}

void TerminalRenderer::setDroppableRows(int first, int last) {
  if (first == dropFirst_ && last == dropLast_) return;
  dropFirst_ = first;
  dropLast_ = last;
  valid_ = false;
}

std::vector<int> TerminalRenderer::shownRows() const { return rowsShown(rows_, dropFirst_, dropLast_); }

void TerminalRenderer::moveTo(std::string& out, int x, int y) {
  if (x == termX_ && y == termY_) return;
  out += "\x1b[";
  out += std::to_string(y);
  out += ';';
  out += std::to_string(x);
  out += 'H';
  termX_ = x;
  termY_ = y;
}

std::string TerminalRenderer::render(const ScreenModel& model) {
  std::string out;
  const int cols = std::min(cols_, ScreenModel::kCols);
  const int rows = std::min(rows_, ScreenModel::kRows);
  if (bell_) {
    out += '\a';
    bell_ = false;
  }
  if (!valid_) {
    // Auto-wrap off, so drawing the terminal's last column never scrolls it.
    out += "\x1b[0m\x1b[?7l\x1b[2J";
    attr_ = -1;
    termX_ = termY_ = 0;
  }
  const std::vector<int> shown = shownRows();
  std::string cells;
  for (int y = 1; y <= rows; ++y) {
    const int modelRow = shown[static_cast<std::size_t>(y - 1)];
    for (int x = 1; x <= cols; ++x) {
      const Cell& c = model.cell(x, modelRow);
      Cell& seen = shown_[y - 1][x - 1];
      if (valid_ && c == seen) continue;
      moveTo(cells, x, y);
      if (c.attr != attr_) {
        cells += sgr(c.attr);
        attr_ = c.attr;
      }
      cells += cp437ToUtf8(c.ch);
      seen = c;
      // At the terminal's right edge the cursor stays put (or waits to wrap):
      // its position is not worth guessing.
      if (x < cols_)
        ++termX_;
      else
        termX_ = termY_ = 0;
    }
  }
  valid_ = true;
  if (!cells.empty()) {
    out += "\x1b[?25l";
    out += cells;
  }
  if (cols > 0 && rows > 0) {
    // On a row left out, the cursor shows on the next row shown.
    int cursorRow = rows;
    for (int y = rows; y >= 1; --y)
      if (shown[static_cast<std::size_t>(y - 1)] >= model.cursorRow()) cursorRow = y;
    moveTo(out, std::min(model.cursorColumn(), cols), cursorRow);
    if (!cells.empty()) out += "\x1b[?25h";
  }
  return out;
}

}  // namespace console

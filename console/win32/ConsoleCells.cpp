#include "console/win32/ConsoleCells.h"

#include <algorithm>

#include "base/Cp437.h"
#include "console/ShownRows.h"

namespace console {

CHAR_INFO charInfoOf(const Cell& cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(cell.ch));
  // Bit 7 is blink on a PC but a bright background on the console, which
  // would repaint blinking text on grey: the console cannot blink, so the
  // text is shown steady.
  info.Attributes = static_cast<WORD>(cell.attr & 0x7F);
  return info;
}

ConsoleFrame consoleFrame(const ScreenModel& model, int cols, int rows, int dropFirst, int dropLast) {
  ConsoleFrame f;
  f.cols = std::clamp(cols, 0, ScreenModel::kCols);
  f.rows = std::clamp(rows, 0, ScreenModel::kRows);
  const std::vector<int> shown = rowsShown(f.rows, dropFirst, dropLast);
  f.cells.reserve(static_cast<std::size_t>(f.cols * f.rows));
  for (int modelRow : shown)
    for (int x = 1; x <= f.cols; ++x) f.cells.push_back(charInfoOf(model.cell(x, modelRow)));
  int cursorRow = f.rows;
  for (int y = f.rows; y >= 1; --y)
    if (shown[static_cast<std::size_t>(y - 1)] >= model.cursorRow()) cursorRow = y;
  f.cursor.X = static_cast<SHORT>(std::max(0, std::min(model.cursorColumn(), f.cols) - 1));
  f.cursor.Y = static_cast<SHORT>(std::max(0, cursorRow - 1));
  return f;
}

}  // namespace console

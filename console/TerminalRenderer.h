#pragma once
// Turns the cell model into the bytes that bring a UTF-8 ANSI terminal up to
// date: only the cells that changed since the last render, colours as SGR,
// then the cursor where the model has it. A terminal with fewer rows than the
// model shows all but the first rows of the droppable range. Pure: the caller
// writes the bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/ScreenModel.h"

namespace console {

class TerminalRenderer {
 public:
  // Visible size of the terminal; cells beyond it are not drawn. Forces a
  // full repaint.
  void setSize(int cols, int rows);
  // Rows (absolute, inclusive) a terminal shorter than the screen leaves
  // out, from the top of the range down; the rows outside it, where the
  // status bar lives, are always shown. None by default: the bottom rows
  // are cut.
  void setDroppableRows(int first, int last);
  void bell() { bell_ = true; }

  std::string render(const ScreenModel& model);

  // SGR for a PC attribute: "\x1b[0;<fg>;<bg>[;5]m".
  static std::string sgr(std::uint8_t attr);

 private:
  void moveTo(std::string& out, int x, int y);
  // The model rows the terminal shows, top to bottom.
  std::vector<int> shownRows() const;

  std::array<std::array<Cell, ScreenModel::kCols>, ScreenModel::kRows> shown_{};
  int cols_ = ScreenModel::kCols;
  int rows_ = ScreenModel::kRows;
  bool valid_ = false;
  bool bell_ = false;
  int attr_ = -1;             // attribute the terminal draws with; -1 unknown
  int termX_ = 0, termY_ = 0;  // terminal cursor; 0 unknown
  int dropFirst_ = 0, dropLast_ = -1;
};

}  // namespace console

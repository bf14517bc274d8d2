#pragma once
// Turns the cell model into the bytes that bring a UTF-8 ANSI terminal up to
// date: only the cells that changed since the last render, colours as SGR,
// then the cursor where the model has it. Pure: the caller writes the bytes.
#include <array>
#include <cstdint>
#include <string>

#include "console/ScreenModel.h"

class TerminalRenderer {
 public:
  // Visible size of the terminal; cells beyond it are not drawn. Forces a
  // full repaint.
  void setSize(int cols, int rows);
  // The next render repaints every cell (after a resize, or when the
  // terminal's contents are unknown).
  void invalidate() { valid_ = false; }
  void bell() { bell_ = true; }

  std::string render(const ScreenModel& model);

  // SGR for a PC attribute: "\x1b[0;<fg>;<bg>[;5]m".
  static std::string sgr(std::uint8_t attr);

 private:
  void moveTo(std::string& out, int x, int y);

  std::array<std::array<Cell, ScreenModel::kCols>, ScreenModel::kRows> shown_{};
  int cols_ = ScreenModel::kCols;
  int rows_ = ScreenModel::kRows;
  bool valid_ = false;
  bool bell_ = false;
  int attr_ = -1;             // attribute the terminal draws with; -1 unknown
  int termX_ = 0, termY_ = 0;  // terminal cursor; 0 unknown
};

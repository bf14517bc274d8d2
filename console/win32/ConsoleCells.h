#pragma once
// The cell model as the cells of a console screen buffer: the PC attribute
// is the console's own colour byte, the character its code page 437 glyph in
// Unicode. Pure, so that it can be checked without a console.
#include <windows.h>

#include <vector>

#include "console/ScreenModel.h"

namespace console {

struct ConsoleFrame {
  int cols = 0, rows = 0;
  std::vector<CHAR_INFO> cells;  // row by row
  COORD cursor{};
};

CHAR_INFO charInfoOf(const Cell& cell);

// The model on a buffer of cols x rows (each at most the model's), with the
// cursor where the model has it or, on a row left out, on the next row shown.
ConsoleFrame consoleFrame(const ScreenModel& model, int cols, int rows, int dropFirst, int dropLast);

}  // namespace console

#pragma once
// Reading a local console's screen back as text, for the console tests.
#include <string>

#include "console/LocalConsole.h"
#include "console/ScreenModel.h"

// Characters of absolute row y from column x1 to x2.
inline std::string rowText(const console::LocalConsole& console, int y, int x1 = 1, int x2 = console::ScreenModel::kCols) {
  std::string s;
  for (int x = x1; x <= x2; ++x) s += static_cast<char>(console.screen().cell(x, y).ch);
  return s;
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Fills every row with its own letter ('a' for row 1 ...) through the full
// window, leaving the cursor home.
inline void fillRowsWithLetters(console::LocalConsole& console) {
  console.window(1, 1, 80, 25);
  for (int y = 1; y <= 25; ++y) {
    console.gotoXY(1, y);
    for (int x = 1; x <= 80; ++x) {
      if (x == 80 && y == 25) console.setLastCellScroll(false);
      console.writeByte(static_cast<std::uint8_t>('a' + y - 1));
    }
  }
  console.setLastCellScroll(true);
  console.gotoXY(1, 1);
}

#pragma once
// The menu box shared by the main, post-game and sysop menus: a blue box at
// column 21 with the game's name, one item per row, and an input field.
#include <span>

namespace gallop {

struct MenuItem {
  char key;           // 0: a thin rule instead of an item
  const char* label;
};

inline constexpr int kMenuInputColumn = 36;

// Draws the box from row top to two rows below inputRow, with the items from
// firstItemRow on, and leaves the cursor in the input field.
void drawMenuBox(int top, int firstItemRow, std::span<const MenuItem> items, int inputRow);

}  // namespace gallop

/*
 * Draws a menu box whose height follows the input row. The game's name is centred one row below
 * the top, then the items run one per row, with key 0 drawn as a rule line. It ends with the
 * cursor left in the input field.
 */
#include "game/MenuBox.h"

#include <string>

#include "engine/Output.h"
#include "game/BlueBox.h"
#include "game/GameIdentity.h"

namespace gallop {

namespace {

constexpr int kColumn = 21;
constexpr int kWidth = 40;
constexpr int kItemColumn = 32;

}  // namespace

void drawMenuBox(int top, int firstItemRow, std::span<const MenuItem> items, int inputRow) {
  // The box runs to two rows under the input row, so top 2 with input row 14 gives a height of
  // 16-2+1 = 15.
  const int bottom = inputRow + 2;
  const int height = bottom - top + 1;
  drawBlueBox(kColumn, top, kWidth, height);
  drawBoxShadow(kColumn, top, kWidth, height);

  const std::string name = kGameName;
  // Centred across the 40 columns: a 14-character name starts at 21+(40-14)/2 = 34.
  putColorAt(kColumn + (kWidth - static_cast<int>(name.size())) / 2, top + 1, "^\\1F" + name);

  int row = firstItemRow;
  for (const MenuItem& item : items) {
    if (item.key == 0) {
      putColorAt(kColumn + 2, row++, "^\\19" + std::string(kWidth - 4, '\xC4'));
    } else {
      putColorAt(kItemColumn, row++, std::string("^\\1F") + item.key + "^\\10-" + item.label);
    }
  }

  // The input field: a pointer and a cyan bar the choice is echoed in.
  putColorAt(kMenuInputColumn - 3, inputRow, "^\\1F\xAF");
  putColorAt(kMenuInputColumn - 1, inputRow, "^\\30" + std::string(13, ' '));
  putColorAt(kColumn + 1, inputRow + 1, "^\\19" + std::string(kWidth - 2, '\xDC'));
  engine::gotoXY(kMenuInputColumn, inputRow);
}

}  // namespace gallop

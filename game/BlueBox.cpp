/*
 * Draws framed boxes and their shadows by moving the cursor and sending text through putColorAt or
 * putTextAt. drawBlueBox repeats the frame colour code on each row, while drawBoxShadow sends one
 * colour code first and then plain text.
 */
#include "game/BlueBox.h"

#include <string>

#include "engine/Output.h"

namespace gallop {

void putColorAt(int column, int row, std::string_view text) {
  engine::gotoXY(column, row);
  engine::sendColorText(text);
}

void putTextAt(int column, int row, std::string_view text) {
  engine::gotoXY(column, row);
  engine::sendText(text);
}

void drawBlueBox(int column, int top, int width, int height, std::string_view frameColor) {
  // Below 2 there is no room for both edges, and width - 2 would wrap in the size_t casts.
  if (width < 2 || height < 2) return;
  const std::string color(frameColor);
  const std::string inner(static_cast<std::size_t>(width - 2), '\xCD');
  const std::string blank(static_cast<std::size_t>(width - 2), ' ');
  putColorAt(column, top, color + "\xC9" + inner + "\xBB");
  // Inner rows run from top + 1 to top + height - 2; top 5, height 4 draws rows 6 and 7, and
  // height 2 draws none.
  for (int row = top + 1; row < top + height - 1; ++row) putColorAt(column, row, color + "\xBA" + blank + "\xBA");
  putColorAt(column, top + height - 1, color + "\xC8" + inner + "\xBC");
}

void drawBoxShadow(int column, int top, int width, int height) {
  engine::sendColorText("^\\08");
  // Two columns wide beside the right edge, from the second row down to the row under the box.
  for (int row = top + 1; row < top + height; ++row) putTextAt(column + width, row, "\xB2\xB2");
  putTextAt(column + 2, top + height, std::string(static_cast<std::size_t>(width), '\xB2'));
}

}  // namespace gallop

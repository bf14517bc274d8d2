#pragma once
// The framed blue boxes the game's screens are drawn in.
#include <string_view>

namespace gallop {

// A box with a double-line frame in frameColor (a colour code such as
// "^\19") and a blank inside on the same background; width and height count
// the frame. Leaves the cursor just after the bottom-right corner.
void drawBlueBox(int column, int top, int width, int height, std::string_view frameColor = "^\\19");
// A dark shadow along the box's right side and under its bottom edge.
void drawBoxShadow(int column, int top, int width, int height);
// Moves to (column, row) and sends text with its colour codes.
void putColorAt(int column, int row, std::string_view text);
// Moves to (column, row) and sends text as it is.
void putTextAt(int column, int row, std::string_view text);

}  // namespace gallop

#pragma once
// The title: the game's art and version, shown until a key is pressed.

namespace gallop {

void showTitle();

}  // namespace gallop

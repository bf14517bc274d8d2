#pragma once
// Showing a screen that may come in several terminal languages, and the
// centred line every screen uses.
#include <string_view>

namespace ledger {

// Any version may be empty (absent).
struct ScreenVersions {
  std::string_view plain;
  std::string_view ansi;
  std::string_view avatar;
  std::string_view rip;
};

// A RIP caller gets the RIP version alone while the local screen shows the
// best other one; everyone else gets their best version on both sides.
void showScreen(const ScreenVersions& screen);
// A built-in screen: ANSI only.
void showAnsiScreen(std::string_view ansi);

// text centred on row (column (80 - length) / 2), then "\n\r"; a text wider
// than the screen prints nothing.
void centredLine(int row, std::string_view text);

}  // namespace ledger

/*
 * Blanks the control bytes in a copy of the same length.
 */
#include "base/ShownText.h"

std::string controlsAsBlanks(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // Unsigned, so bytes above 127 compare as their own values.
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127 || b == 0x9B || b == 0x9C || b == 0x9D) c = ' ';
  }
  return shown;
}

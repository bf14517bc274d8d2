/*
 * Only a-z is folded to A-Z, by byte arithmetic with no locale, so bytes above 127 pass through
 * unchanged.
 */
#include "base/LetterCase.h"

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Folding keeps one byte for each byte, so strings of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string upperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

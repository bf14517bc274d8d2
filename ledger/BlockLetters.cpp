/*
 * Builds big words by looking up each character in a table of marker rows (five tall for large,
 * three for small) and turning every marker into its block glyph. blockLetters appends each
 * letter's pieces to every row string in step, so all rows grow together and line up when printed
 * one under another.
 */
#include "ledger/BlockLetters.h"

#include <array>

namespace ledger {

namespace {

// '#' a full block, '^' an upper half block, '_' a lower half block.
struct Shape {
  char letter;
  std::array<const char*, 5> rows;
};

// Only these eleven letters have a large shape, and the lookup matches case exactly, so a
// lowercase letter has none and is left out.
constexpr Shape kLarge[] = {
    {'D', {"#### ", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#### ", "#    ", "#####"}},
    {'G', {" ####", "#    ", "#  ##", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#####", "#   #", "#   #"}},
    {'I', {"###", " # ", " # ", " # ", "###"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#####"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", " ### "}},
    {'R', {"#### ", "#   #", "#### ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", " ### ", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'V', {"#   #", "#   #", "#   #", " # # ", "  #  "}},
};

constexpr Shape kSmall[] = {
    {'E', {"#^^^", "#^^ ", "#___"}},
    {'F', {"#^^^", "#^^ ", "#   "}},
    {'G', {"#^^^", "# _#", "#__#"}},
    {'I', {"^#^", " # ", "_#_"}},
    {'N', {"#_ #", "# ^#", "#  #"}},
    {'O', {"#^^#", "#  #", "#__#"}},
    {'S', {"#^^^", "^^^#", "___#"}},
    {'T', {"^#^", " # ", " # "}},
    {'U', {"#  #", "#  #", "#__#"}},
};

char glyph(char c) {
  switch (c) {
    case '#': return '\xDB';
    case '^': return '\xDF';
    case '_': return '\xDC';
    default: return ' ';
  }
}

template <std::size_t N>
const Shape* find(const Shape (&table)[N], char c) {
  for (const Shape& s : table)
    if (s.letter == c) return &s;
  return nullptr;
}

}  // namespace

std::vector<std::string> blockLetters(std::string_view word, LetterSize size) {
  const std::size_t height = size == LetterSize::large ? 5 : 3;
  std::vector<std::string> rows(height);
  bool first = true;
  for (char c : word) {
    // A blank adds three columns to each row and resets first, so the next letter gets no extra
    // separating blank before it.
    if (c == ' ') {
      for (std::string& r : rows) r += "   ";
      first = true;
      continue;
    }
    const Shape* shape = size == LetterSize::large ? find(kLarge, c) : find(kSmall, c);
    if (!shape) continue;
    for (std::size_t i = 0; i < height; ++i) {
      // One blank column between letters: "HI" in large letters is 5 + 1 + 3 = 9 columns wide.
      if (!first) rows[i] += ' ';
      for (const char* p = shape->rows[i]; *p; ++p) rows[i] += glyph(*p);
    }
    first = false;
  }
  return rows;
}

}  // namespace ledger

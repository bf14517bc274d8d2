/*
 * Builds each built-in screen as one ANSI string of cursor moves, colour changes and text,
 * starting with colour 7 on 0 and a cleared screen and ending in colour 7 on 0 again, so later
 * output does not inherit a screen's last colour. The helpers centre block-letter art on an
 * 80-column line, draw frames from corner and edge bytes, and lay out bracketed menu keys.
 */
#include "ledger/BuiltinScreens.h"

#include <string_view>
#include <vector>

#include "ledger/AnsiText.h"
#include "ledger/BlockLetters.h"

namespace ledger {

namespace {

using ansi::at;
using ansi::color;

// Rows of block letters centred on the screen from row.
std::string centredArt(const std::vector<std::string>& rows, int row) {
  std::string s;
  for (const std::string& r : rows) {
    // Centres on 80 columns, rounding left: a 23-column row starts at column 1 + 57 / 2 = 29.
    const int column = 1 + (80 - static_cast<int>(r.size())) / 2;
    s += at(row++, column) + r;
  }
  return s;
}

// A single-line frame, width columns wide from column, rows top to bottom.
std::string frame(int top, int bottom, int column, int width) {
  // width counts both corners, so the straight runs are width - 2 long; rows between get only
  // their two side bytes, leaving the inside as it was.
  const std::string inner(static_cast<std::size_t>(width - 2), '\xC4');
  std::string s = at(top, column) + "\xDA" + inner + "\xBF";
  for (int r = top + 1; r < bottom; ++r)
    s += at(r, column) + "\xB3" + at(r, column + width - 1) + "\xB3";
  s += at(bottom, column) + "\xC0" + inner + "\xD9";
  return s;
}

// A menu item: the key in brackets, then " - " and the label.
std::string item(int row, int column, char key, std::string_view label) {
  return at(row, column) + color(9, 0) + "[" + color(12, 0) + key + color(9, 0) + "] - " + color(11, 0) +
         std::string(label);
}

}  // namespace

std::string titleScreen() {
  std::string s = color(7, 0) + ansi::clear();
  s += at(2, 30) + color(9, 0) + "QUILLONA SOFTWARE'S";
  s += color(11, 0) + centredArt(blockLetters("THE VISITOR", LetterSize::large), 4);
  s += color(14, 0) + centredArt(blockLetters("LEDGER", LetterSize::large), 10);
  // Three bands of 20 bytes each, 60 columns from column 11, with 60 more bytes on the row
  // beneath.
  const std::string shade = std::string(20, '\xB0') + std::string(20, '\xB1') + std::string(20, '\xB2');
  s += color(1, 0) + at(16, 11) + shade + at(17, 11) + std::string(60, '\xDF');
  return s + color(7, 0);
}

std::string mainMenuScreen() {
  std::string s = color(7, 0) + ansi::clear();
  // Double frame, 60 columns wide from column 10, rows 4 to 14.
  const std::string inner(58, '\xCD');
  s += color(1, 0) + at(4, 10) + "\xC9" + inner + "\xBB";
  // Row 6's ends are written after the side bars, so its own end bytes replace them there.
  for (int r = 5; r <= 13; ++r) s += at(r, 10) + "\xBA" + at(r, 69) + "\xBA";
  s += at(6, 10) + "\xCC" + inner + "\xB9";
  s += at(14, 10) + "\xC8" + inner + "\xBC";
  s += at(5, 23) + color(15, 0) + "\xAE\xAE THE VISITOR LEDGER MAIN MENU \xAF\xAF";
  // Items stand in two columns from columns 13 and 43, one row apart; B is alone on row 11.
  s += item(8, 13, 'R', "Register As A Guest") + item(8, 43, 'E', "Edit Personal Info");
  s += item(9, 13, 'V', "View Guest List") + item(9, 43, 'I', "Instructions");
  s += item(10, 13, 'S', "Search Menu") + item(10, 43, 'Q', "Quit To BBS");
  s += item(11, 13, 'B', "Browse Category");
  s += at(13, 30) + color(14, 0) + "Enter Your Selection";
  s += color(15, 0) + at(16, 13) + "Total Guests:" + at(16, 53) + "Time Left:";
  s += at(17, 13) + "Your Guest #:";
  // Grey fields for the counts the menu writes in blue on grey.
  s += color(1, 7) + at(16, 27) + "     " + at(16, 64) + "     " + at(17, 27) + "     ";
  return s + color(7, 0);
}

std::string questionnaireScreen() {
  std::string s = color(7, 0) + ansi::clear();
  s += at(1, 31) + color(15, 0) + "Now Entering Your";
  s += color(11, 0) + centredArt(blockLetters("GUEST INFO", LetterSize::small), 3);
  s += color(9, 0) + frame(13, 15, 4, 74);
  s += color(3, 0) + at(17, 15) + "Type in your answer or press [ENTER] to leave blank.";
  s += at(18, 15) + "You may come back and edit your answers at any time.";
  return s + color(7, 0);
}

}  // namespace ledger

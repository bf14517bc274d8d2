// The engine's banner screen, drawn with absolute cursor positions. Each
// piece goes out as one line; the line end sendLine adds is undone by saving
// the cursor before it and restoring it after.
#include <string>
#include <vector>

#include "engine/EngineBanner.h"
#include "engine/Output.h"

namespace engine {

namespace {

const char kEsc = '\x1b';

std::string at(int column, int row) {
  std::string s = std::string(1, kEsc) + "[" + std::to_string(row) + ";1H";
  if (column > 1) s += std::string(1, kEsc) + "[" + std::to_string(column - 1) + "C";
  return s;
}

std::string color(const char* params) { return std::string(1, kEsc) + "[" + params + "m"; }

constexpr char kBlue[] = "\x1b[0;34m";
constexpr char kBrightBlue[] = "\x1b[1;34m";
constexpr char kBrightCyan[] = "\x1b[1;36m";
constexpr char kBrightWhite[] = "\x1b[1;37m";
constexpr char kGrey[] = "\x1b[0;37m";
constexpr char kDarkGrey[] = "\x1b[1;30m";

// Code page 437 glyphs.
constexpr char kFull = '\xDB', kLight = '\xB0', kMedium = '\xB1', kDark = '\xB2';
constexpr char kH = '\xC4', kV = '\xB3';
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';

// ORRIS in block letters, one pattern per letter: '#' a full block, '=' and
// '|' double lines, '+' '.' '`' '/' the double-line corners (upper left,
// upper right, lower left, lower right). Letters stand one column apart; on
// the bottom row a bright blue asterisk marks where their feet meet.
struct Letter {
  const char* rows[6];
};
constexpr Letter kO = {{" ######. ", "##+===##.", "##|   ##|", "##|   ##|", "`######+/", " `=====/ "}};
constexpr Letter kR = {{"######. ", "##+==##.", "######+/", "##+==##.", "##|  ##|", "`=/  `=/"}};
constexpr Letter kI = {{"##.", "##|", "##|", "##|", "##|", "`=/"}};
constexpr Letter kS = {{"#######.", "##+====/", "#######.", "`====##|", "#######|", "`======/"}};
constexpr const Letter* kOrris[] = {&kO, &kR, &kR, &kI, &kS};
constexpr int kLetterRows = 6;

char glyph(char c) {
  switch (c) {
    case '#': return kFull;
    case '=': return '\xCD';
    case '|': return '\xBA';
    case '+': return '\xC9';
    case '.': return '\xBB';
    case '`': return '\xC8';
    case '/': return '\xBC';
    default: return c;
  }
}

std::string letterRow(int row) {
  const bool feet = row == kLetterRows - 1;
  std::string out = kBrightCyan;
  bool first = true;
  for (const Letter* letter : kOrris) {
    if (!first) out += feet ? std::string(kBrightBlue) + "*" + kBrightCyan : std::string(" ");
    first = false;
    for (const char* p = letter->rows[row]; *p; ++p) out += glyph(*p);
  }
  return out;
}

// Quillona Orris Door Engine Library, each word's initial in bright cyan.
std::string expandedName() {
  const std::string name = "Quillona Orris Door Engine Library";
  std::string out;
  bool wordStart = true;
  for (char c : name) {
    if (wordStart && c != ' ') out += std::string(kBrightCyan) + c + kBrightBlue;
    else out += c;
    wordStart = c == ' ';
  }
  return out;
}

std::vector<std::string> bannerPieces() {
  constexpr int kLeft = 7, kRight = 70, kTop = 2, kBottom = 16;
  const std::string inner(kRight - kLeft - 1, kH);
  std::vector<std::string> pieces;

  pieces.push_back(color("40") + std::string(1, kEsc) + "[2J" + at(kLeft, kTop) + kBrightBlue + kTopLeft +
                   inner + kBlue + kTopRight);
  for (int row = kTop + 1; row < kBottom; ++row) {
    pieces.push_back(at(kLeft, row) + kBrightBlue + kV + at(kRight, row) + kBlue + kV);
  }

  pieces.push_back(at(21, 3) + kBrightWhite + "This Door was created with");

  // Shaded blocks fading in toward the upper right corner.
  pieces.push_back(at(56, 3) + kDarkGrey + kLight + kLight + kMedium + kGrey + kMedium + kDark + kDark +
                   kBrightWhite + kFull + kFull + kDark + kMedium + kLight);
  pieces.push_back(at(60, 4) + kDarkGrey + kLight + kGrey + kMedium + kDark + kBrightWhite + kFull + kFull +
                   kDark + kMedium);
  pieces.push_back(at(63, 5) + kGrey + kLight + kMedium + kBrightWhite + kDark + kFull);
  pieces.push_back(at(65, 6) + kDarkGrey + kLight + kGrey + kMedium + kBrightWhite + kDark);

  for (int row = 0; row < kLetterRows; ++row) pieces.push_back(at(14, 6 + row) + letterRow(row));

  pieces.push_back(at(20, 12) + expandedName());
  // Last, so the line end that follows the banner lands below the frame.
  pieces.push_back(at(kLeft, kBottom) + kBrightBlue + kBottomLeft + kBlue + inner + kBottomRight);
  return pieces;
}

}  // namespace

void showEngineBanner() {
  const std::string save = std::string(1, kEsc) + "[s";
  const std::string restore = std::string(1, kEsc) + "[u";
  std::vector<std::string> pieces = bannerPieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    sendLine((i == 0 ? std::string() : restore) + pieces[i] + save);
  }
  sendLine(restore + color("0"));
  setColor(7, 0);
}

}  // namespace engine

/*
 * Draws the title screen from a table of art pieces. Each piece is turned into an ANSI line that
 * moves the cursor to the piece's own row and column, sets its colour and sends its text. Then the
 * version is written after the "Version" label, and the screen waits for any key.
 */
#include "game/TitleScreen.h"

#include <string>

#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "game/GameIdentity.h"

namespace gallop {

namespace {

// One piece of the title art: text in an ANSI colour at (column, row).
struct ArtPiece {
  // row and column are 1-based screen positions, used as given by artLine.
  int row;
  int column;
  const char* color;
  const char* text;
};

// CSI is joined to the literals at compile time and undefined after artLine, so it is not seen
// outside.
#define CSI "\x1b["

// The pieces are not in row order; each one places itself, so their order only decides which piece
// is drawn over which.
constexpr ArtPiece kTitleArt[] = {
    {1, 3, CSI "0;37m", ".        \xFA         *          .       \xF9            .    *"},
    {2, 9, CSI "0;1;37m", "*     .          \xFA       .     *             \xFA"},
    {3, 2, CSI "0;37m", "\xFA      .    *     \xFA"},
    {3, 28, CSI "0;1;35m", "Quillona Software Presents"},
    {4, 5, CSI "0;37m", ".                \xFA                          .        *        \xFA"},
    {1, 70, CSI "0;1;33m", "\xDC\xDC"},
    {2, 69, CSI "0;1;33m", "\xDB"},
    {3, 70, CSI "0;1;33m", "\xDF\xDF"},
    {5, 13, CSI "0;34m",
     "\xC9\xCB\xBB \xC9\xCD\xB8 \xC9\xCD\xBB \xC9\xCD\xB7 \xC9\xCD\xBB \xCB \xCB \xCB   \xC9\xCD\xBB \xC9\xCD\xBB "
     "\xCB\xC9\xCD     \xC9\xCD\xBB \xCB \xCB \xC9\xBB\xCB"},
    {6, 13, CSI "0;34m",
     "\xBA\xBA\xBA \xCC\xCD  \xCC\xCD\xB9 \xBA \xBA \xBA \xBA \xBA\xBA\xBA \xBA   \xCC\xCD\xB9 \xCC\xCB\xBC "
     "\xCC\xB9      \xCC\xCB\xBC \xBA \xBA \xBA\xBA\xBA"},
    {7, 13, CSI "0;34m",
     "\xCA \xCA \xC8\xCD\xBE \xCA \xCA \xC8\xCD\xBD \xC8\xCD\xBC \xC8\xCA\xBC \xC8\xCD\xBE \xCA \xCA "
     "\xCA\xC8\xCD \xCA\xC8\xCD     \xCA\xC8\xCD \xC8\xCD\xBC \xCA\xC8\xBC"},
    {8, 4, CSI "0;37m", "\xFA     *                                                    .         \xFA"},
    {9, 44, CSI "0;34m", "Version"},
    {10, 7, CSI "0;37m", ".                      \xFA                        *"},
    {11, 26, CSI "0;1;36m", "The Animated Horse Racing Game"},
    {12, 12, CSI "0;37m", "*            .                         \xFA                 ."},
    {13, 3, CSI "0;37m", "\xFA                    .                                   *"},
    {14, 1, CSI "0;37m",
     "\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4"
     "\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4"
     "\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4"},
    {15, 1, CSI "0;1;37m",
     "\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD8\xCD\xCD\xCD\xCD\xCD\xCD"},
    {16, 8, CSI "0;1;36m", "~/\\^"},
    {17, 52, CSI "0;1;32m", "~<>^"},
    {18, 23, CSI "0;1;34m", "~/\\^"},
    {19, 67, CSI "0;1;33m", "~<>^"},
    {20, 35, CSI "0;1;35m", "~/\\^"},
    {21, 14, CSI "0;1;31m", "~<>^"},
    {22, 44, CSI "0;1;37m", "~/\\^"},
    {23, 1, CSI "0;32m",
     "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1"
     "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1"
     "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1"},
};

// Each piece is sent as a line; saving the cursor before the line end and
// restoring it after keeps the line ends from moving or scrolling the art.
std::string artLine(const ArtPiece& piece, bool first, bool last) {
  // The first piece has no saved cursor to restore, so it starts without the restore sequence.
  std::string line = first ? "" : CSI "u";
  // The cursor goes to column 1 of the row and then moves forward column minus 1. For row 3,
  // column 28, this gives ESC[3;1H then ESC[27C.
  line += CSI + std::to_string(piece.row) + ";1H";
  // No forward move is sent for column 1, since ANSI treats a count of 0 as 1 and would move one
  // column.
  if (piece.column > 1) line += CSI + std::to_string(piece.column - 1) + "C";
  line += piece.color;
  line += piece.text;
  // The last piece resets the attributes instead of saving the cursor, so later output starts in
  // the default colour.
  line += last ? CSI "0m" : CSI "s";
  return line;
}

#undef CSI

}  // namespace

void showTitle() {
  engine::clearScreen();
  constexpr std::size_t count = std::size(kTitleArt);
  for (std::size_t i = 0; i < count; ++i) engine::sendLine(artLine(kTitleArt[i], i == 0, i + 1 == count));
  // Column 52, row 9 is one space past the 7-character "Version" piece, which starts at column 44.
  engine::gotoXY(52, 9);
  engine::sendColorText(std::string("^\\03") + kGameVersion);
  // The cursor is parked at column 34, row 23, while the screen waits for a key.
  engine::gotoXY(34, 23);
  engine::readKey();
}

}  // namespace gallop

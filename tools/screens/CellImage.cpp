/*
 * Encodes a screen as a 4000-byte cell image: 25 rows of 80 columns, top to bottom and left to
 * right. Each cell is two bytes, the character and then the colour.
 */
#include "tools/screens/CellImage.h"

#include <fstream>

#include "tests/support/VtermScreen.h"

namespace screens {

std::string cellImage(const VtermScreen& screen) {
  std::string cells;
  cells.reserve(kRows * kColumns * 2);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // The screen's coordinates are 1-based, column first.
      cells += screen.at(column, row);
      cells += static_cast<char>(screen.background(column, row) << 4 | screen.foreground(column, row));
    }
  }
  return cells;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush makes a failed write show in the returned state.
  return static_cast<bool>(out.flush());
}

}  // namespace screens

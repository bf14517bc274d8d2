#pragma once
// Which rows of the 25-row screen a shorter window shows, top to bottom: the
// first rows of the droppable range (absolute, inclusive) are left out first,
// then the bottom rows. The sysop's terminal and the Windows console both
// draw by it, so a status bar stays in sight on either.
#include <vector>

namespace console {

std::vector<int> rowsShown(int rows, int dropFirst, int dropLast);

}  // namespace console

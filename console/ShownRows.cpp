#include "console/ShownRows.h"

#include <algorithm>

#include "console/ScreenModel.h"

namespace console {

std::vector<int> rowsShown(int rows, int dropFirst, int dropLast) {
  rows = std::clamp(rows, 0, ScreenModel::kRows);
  int drop = ScreenModel::kRows - rows;
  std::vector<int> shown;
  for (int y = 1; y <= ScreenModel::kRows; ++y) {
    if (drop > 0 && y >= dropFirst && y <= dropLast) {
      --drop;
      continue;
    }
    shown.push_back(y);
  }
  // Shorter than the range allows: the bottom rows go as well.
  shown.resize(static_cast<std::size_t>(rows));
  return shown;
}

}  // namespace console

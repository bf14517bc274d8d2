#include "ledger/ScreenRoutine.h"

#include <algorithm>

#include "kit/CallerInfo.h"
#include "kit/ScreenOutput.h"

namespace ledger {

namespace {

// The version for a caller without RIP: the richest language they speak.
std::string_view bestWithoutRip(const ScreenVersions& s) {
  if (kit::hasAvatar() && !s.avatar.empty()) return s.avatar;
  if (kit::hasAnsi() && !s.ansi.empty()) return s.ansi;
  return s.plain;
}

}  // namespace

void showScreen(const ScreenVersions& screen) {
  if (!screen.rip.empty() && kit::hasRip()) {
    kit::sendRemoteOnly(screen.rip);
    kit::showLocalOnly(bestWithoutRip(screen));
    return;
  }
  const std::string_view text = bestWithoutRip(screen);
  if (!text.empty()) kit::displayThroughEmulator(text, true);
}

void showAnsiScreen(std::string_view ansi) { showScreen({.ansi = ansi}); }

void centredLine(int row, std::string_view text) {
  constexpr int kWidth = 80;
  if (text.size() > static_cast<std::size_t>(kWidth)) return;
  // A full-width text would start at column 0, which is column 1.
  kit::setCursor(std::max(1, (kWidth - static_cast<int>(text.size())) / 2), row);
  kit::write(text);
  kit::write("\n\r");
}

}  // namespace ledger

// Fuzz target for the local ANSI emulator that draws the door's output on
// the screen model. The first byte picks the text window (as the status-bar
// styles leave it, or a narrow one) and how the output is cut into writes;
// the rest is the output. Checks that the cursor never leaves the window,
// that nothing is drawn outside it, that writes cut anywhere draw the same
// screen as one write, and that a cursor position and a colour reset still
// work afterwards.
// Seeds: fuzz/seeds/AnsiEmulator/.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/AnsiEmulator.h"
#include "console/LocalConsole.h"
#include "console/LocalDisplay.h"
#include "console/ScreenModel.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

struct Window {
  int left, top, right, bottom;
};
const Window kWindows[] = {{1, 1, 80, 25}, {1, 2, 80, 24}, {1, 1, 80, 23}, {1, 3, 80, 25}, {1, 1, 80, 24}, {11, 4, 50, 12}};

// What the screen model holds, for comparing two runs.
struct Picture {
  std::array<console::Cell, console::ScreenModel::kCols * console::ScreenModel::kRows> cells;
  int x, y;
  std::uint8_t attr;
  friend bool operator==(const Picture&, const Picture&) = default;
};

// One local console with its emulator, as a door has.
struct Local {
  console::LocalConsole console;
  console::AnsiEmulator emulator{console};
};

Picture picture(const console::LocalConsole& console) {
  const console::ScreenModel& s = console.screen();
  Picture p{};
  for (int y = 1; y <= console::ScreenModel::kRows; ++y)
    for (int x = 1; x <= console::ScreenModel::kCols; ++x) p.cells[(y - 1) * console::ScreenModel::kCols + (x - 1)] = s.cell(x, y);
  p.x = s.cursorColumn();
  p.y = s.cursorRow();
  p.attr = console.attr;
  return p;
}

// Every update shown: the window is the one set and the cursor inside it.
class CheckingDisplay final : public console::LocalDisplay {
 public:
  Window window{};

  void show(const console::ScreenModel& s, int, int) override {
    check(s.windowLeft() == window.left && s.windowTop() == window.top && s.windowRight() == window.right &&
          s.windowBottom() == window.bottom);
    check(s.whereX() >= 1 && s.whereX() <= window.right - window.left + 1);
    check(s.whereY() >= 1 && s.whereY() <= window.bottom - window.top + 1);
  }
  void bell() override {}
};

// The cells outside the window are as they were before the output.
void checkOutside(const console::LocalConsole& console, const Picture& before, const Window& w) {
  const Picture now = picture(console);
  for (int y = 1; y <= console::ScreenModel::kRows; ++y)
    for (int x = 1; x <= console::ScreenModel::kCols; ++x)
      if (x < w.left || x > w.right || y < w.top || y > w.bottom) {
        const int i = (y - 1) * console::ScreenModel::kCols + (x - 1);
        check(now.cells[i] == before.cells[i]);
      }
}

// A screen with something drawn outside the window, as a status bar is.
Picture startScreen(console::LocalConsole& console, CheckingDisplay& display, const Window& w) {
  console.textColor(14);
  console.textBackground(1);
  for (int i = 0; i < console::ScreenModel::kCols * console::ScreenModel::kRows; ++i)
    console.writeByte(static_cast<std::uint8_t>('A' + i % 26));
  console.normVideo();
  console.window(w.left, w.top, w.right, w.bottom);
  display.window = w;
  console.setDisplay(&display);
  return picture(console);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Window& window = kWindows[data[0] % (sizeof kWindows / sizeof kWindows[0])];
  const std::size_t writeSize = 1 + data[0] / 6 % 16;
  const std::string_view output(reinterpret_cast<const char*>(data) + 1, size - 1);

  CheckingDisplay display;
  Local first;
  const Picture before = startScreen(first.console, display, window);
  first.emulator.emulateText(output);
  checkOutside(first.console, before, window);
  const Picture whole = picture(first.console);

  Local cut;
  startScreen(cut.console, display, window);
  for (std::size_t at = 0; at < output.size(); at += writeSize) {
    if (writeSize == 1)
      cut.emulator.emulateChar(static_cast<std::uint8_t>(output[at]));
    else
      cut.emulator.emulateText(output.substr(at, writeSize));
  }
  check(picture(cut.console) == whole);

  // Whatever came before, a sequence in progress ended, the caller's cursor
  // goes where it is sent; on a full screen that is the same cell locally.
  cut.emulator.endSequence();
  cut.emulator.emulateText("\x1b[0m\x1b[12;34H");
  check(cut.console.attr == 7);
  if (window.top == 1 && window.bottom == console::ScreenModel::kRows && window.left == 1)
    check(cut.console.screen().cursorColumn() == 34 && cut.console.screen().cursorRow() == 12);
  return 0;
}

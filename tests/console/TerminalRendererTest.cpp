#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/TerminalRenderer.h"
#include "support/VtermScreen.h"

namespace {

TEST(TerminalRenderer, PcColoursBecomeSgr) {
  struct {
    std::uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},    {0x00, "\x1b[0;30;40m"},    {0x01, "\x1b[0;34;40m"},
      {0x06, "\x1b[0;33;40m"},    {0x0E, "\x1b[0;93;40m"},    {0x1E, "\x1b[0;93;44m"},
      {0x4F, "\x1b[0;97;41m"},    {0x61, "\x1b[0;34;43m"},    {0x3B, "\x1b[0;96;46m"},
      {0x8C, "\x1b[0;91;40;5m"},  {0xF0, "\x1b[0;30;47;5m"},
  };
  for (const auto& c : cases) EXPECT_EQ(console::TerminalRenderer::sgr(c.attr), c.sgr) << int(c.attr);
}

TEST(TerminalRenderer, DrawsWhatFitsThenOnlyWhatChanged) {
  console::ScreenModel m;
  m.put('A', 0x1E);
  m.put(0xB0, 0x07);
  console::TerminalRenderer r;
  r.setSize(3, 2);  // a terminal smaller than the screen gets what fits
  EXPECT_EQ(r.render(m),
            "\x1b[0m\x1b[?7l\x1b[2J"
            "\x1b[?25l"
            "\x1b[1;1H\x1b[0;93;44mA\x1b[0;37;40m\u2591 "
            "\x1b[2;1H   "
            "\x1b[1;3H\x1b[?25h");
  EXPECT_EQ(r.render(m), "");  // nothing changed, nothing sent

  m.gotoXY(2, 2);
  m.put(0x01, 0x0C);
  m.gotoXY(5, 2);
  m.put('Z', 0x0C);  // off this terminal; the cursor is held at its edge
  EXPECT_EQ(r.render(m), "\x1b[?25l\x1b[2;2H\x1b[0;91;40m\u263A\x1b[?25h");

  m.gotoXY(1, 1);
  r.bell();
  EXPECT_EQ(r.render(m), "\a\x1b[1;1H");
}

TEST(TerminalRenderer, AZeroSizedTerminalGetsNoCells) {
  console::ScreenModel m;
  console::TerminalRenderer r;
  r.setSize(0, 0);
  EXPECT_EQ(r.render(m), "\x1b[0m\x1b[?7l\x1b[2J");
}

// A terminal shorter than the screen (80 x 24 is the usual default) leaves
// out the top rows of the door's text window and keeps the status bar.
TEST(TerminalRenderer, AShortTerminalLosesTheDoorsTopRowsNeverTheBar) {
  struct Case {
    const char* layout;
    int rows;
    int first, last;         // the door's window, which may lose rows
    std::vector<int> shown;  // model row on each terminal row
  };
  auto range = [](int from, int to, std::vector<int> before = {}) {
    for (int y = from; y <= to; ++y) before.push_back(y);
    return before;
  };
  const Case cases[] = {
      {"bar on row 25", 24, 1, 24, range(2, 25)},
      {"bars on rows 1 and 25", 24, 2, 24, range(3, 25, {1})},
      {"bars on rows 24 and 25", 24, 1, 23, range(2, 25)},
      {"bars on rows 1 and 2", 24, 3, 25, range(4, 25, {1, 2})},
      {"two rows short", 23, 1, 23, range(3, 25)},
      {"no window named: the bottom is cut", 24, 0, -1, range(1, 24)},
      {"a full-sized terminal shows all", 25, 1, 24, range(1, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    console::ScreenModel m;
    for (int y = 1; y <= console::ScreenModel::kRows; ++y) {
      m.gotoXY(1, y);
      for (char ch : "row " + std::to_string(y)) m.put(static_cast<std::uint8_t>(ch), 7);
    }
    m.gotoXY(5, c.first > 0 ? c.first : 1);  // the cursor on a row that may be left out
    console::TerminalRenderer r;
    r.setSize(80, c.rows);
    r.setDroppableRows(c.first, c.last);
    VtermScreen terminal(c.rows, 80);
    terminal.feed(r.render(m));
    for (int t = 1; t <= c.rows; ++t)
      EXPECT_EQ(terminal.text(1, t, 7), ("row " + std::to_string(c.shown[t - 1]) + "   ").substr(0, 7)) << t;
    // Left out, the cursor's row shows as the next row shown.
    int expectedRow = 1;
    while (c.shown[expectedRow - 1] < (c.first > 0 ? c.first : 1)) ++expectedRow;
    EXPECT_EQ(terminal.cursorRow(), expectedRow);
  }
}

}  // namespace

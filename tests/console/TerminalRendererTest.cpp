#include <gtest/gtest.h>

#include "console/TerminalRenderer.h"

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
  for (const auto& c : cases) EXPECT_EQ(TerminalRenderer::sgr(c.attr), c.sgr) << int(c.attr);
}

TEST(TerminalRenderer, DrawsWhatFitsThenOnlyWhatChanged) {
  ScreenModel m;
  m.put('A', 0x1E);
  m.put(0xB0, 0x07);
  TerminalRenderer r;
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
  ScreenModel m;
  TerminalRenderer r;
  r.setSize(0, 0);
  EXPECT_EQ(r.render(m), "\x1b[0m\x1b[?7l\x1b[2J");
}

}  // namespace

#include "engine/StatusBar.h"

#include <cstdint>

#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "engine/KeyInput.h"
#include "engine/Session.h"
#include "engine/SessionClock.h"
#include "engine/StatusLayout.h"
#include "engine/StatusPages.h"

namespace {

// What the door had on the local console before the bar took it over.
struct ConsoleState {
  int x, y;
  std::uint8_t attr;
};

void giveBackConsole(int style, const ConsoleState& saved) {
  const EngineState& s = Session.engine;
  if (style == 0) {
    // The door's own line shares row 25; leave the console in the colours
    // the caller was last sent.
    localTextColor(s.remoteFore);
    localTextBackground(s.remoteBack);
  } else {
    CurrentAttr = saved.attr;
  }
  localSetLastCellScroll(true);
  const StatusLayout& layout = statusLayout(style);
  localWindow(1, layout.windowTop, 80, layout.windowBottom);
  localGotoXY(saved.x, saved.y);
}

}  // namespace

void refreshStatusBar(int style) {
  EngineState& s = Session.engine;
  if (style < 1 || style > 3) style = 0;
  if (engineClock().now().second == s.lastTickSecond) return;

  // One update of the sysop's terminal for the whole bar.
  ScreenBatch batch;
  const ConsoleState saved{localWhereX(), localWhereY(), CurrentAttr};
  localWindow(1, 1, 80, 25);
  localSetLastCellScroll(false);
  localTextColor(s.statusFore);
  localTextBackground(s.statusBack);

  if (s.statusPage == 0) {
    drawNormalPage(style);
    s.helpShown = false;
    s.shownSeconds = 999;
  }
  if (s.statusPage == 1 && !s.helpShown) {
    drawHelpLine(style);
    s.helpShown = true;
  }
  const bool requested[3] = {s.requestPage2, s.requestPage3, s.requestPage4};
  for (int page = 2; page <= 4; ++page) {
    if (requested[page - 2] && s.statusPage != page) {
      drawInfoPage(style, page);
      s.statusPage = static_cast<std::uint8_t>(page);
    }
  }

  if (minutesLeft() <= 0) {
    // The expiry text belongs in the door's window, not over the bar.
    giveBackConsole(style, saved);
    checkTimeLimit();
  }

  std::int32_t left = secondsLeft();
  if (left % 60 != s.shownSeconds) {
    drawStatusClock(style, left);
    s.shownSeconds = static_cast<std::uint16_t>(left % 60);
  }
  s.lastTickSecond = static_cast<std::uint16_t>(engineClock().now().second);
  giveBackConsole(style, saved);
}

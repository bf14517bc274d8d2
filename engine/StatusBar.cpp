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

struct PageState {
  int page = 0;
  bool helpShown = false;
  int requested = 0;
  // What the bar last drew, so a refresh draws only what changed.
  int shownSeconds = -1;
  int lastTickSecond = -1;
};
PageState pages;

// What the door had on the local console before the bar took it over.
struct ConsoleState {
  int x, y;
  std::uint8_t attr;
};

void giveBackConsole(int style, const ConsoleState& saved) {
  const EngineState& s = session().engine;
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
  // A short terminal loses a row of the door's text, never the bar.
  localSetDroppableRows(layout.windowTop, layout.windowBottom);
  localGotoXY(saved.x, saved.y);
}

}  // namespace

void toggleStatusHelp() {
  pages.requested = 0;
  pages.page = pages.page == 0 ? 1 : 0;
}

void requestStatusPage(int page) { pages.requested = page >= 2 && page <= 4 ? page : 0; }

int statusPage() { return pages.page; }
int requestedStatusPage() { return pages.requested; }

void resetStatusBar() { pages = PageState{}; }

void refreshStatusBar(int style) {
  const EngineState& s = session().engine;
  PageState& p = pages;
  if (style < 1 || style > 3) style = 0;
  if (engineClock().now().second == p.lastTickSecond) return;

  // One update of the sysop's terminal for the whole bar.
  ScreenBatch batch;
  const ConsoleState saved{localWhereX(), localWhereY(), CurrentAttr};
  localWindow(1, 1, 80, 25);
  localSetLastCellScroll(false);
  localTextColor(s.statusFore);
  localTextBackground(s.statusBack);

  if (p.page == 0) {
    drawNormalPage(style);
    p.helpShown = false;
    p.shownSeconds = -1;
  }
  if (p.page == 1 && !p.helpShown) {
    drawHelpLine(style);
    p.helpShown = true;
  }
  if (p.requested != 0 && p.page != p.requested) {
    drawInfoPage(style, p.requested);
    p.page = p.requested;
  }

  if (minutesLeft() <= 0) {
    // The expiry text belongs in the door's window, not over the bar.
    giveBackConsole(style, saved);
    checkTimeLimit();
  }

  std::int32_t left = secondsLeft();
  if (left % 60 != p.shownSeconds) {
    drawStatusClock(style, left);
    p.shownSeconds = static_cast<int>(left % 60);
  }
  p.lastTickSecond = engineClock().now().second;
  giveBackConsole(style, saved);
}

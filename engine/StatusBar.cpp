#include "engine/StatusBar.h"

#include <cstdint>

#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/StatusLayout.h"
#include "engine/StatusPages.h"
#include "engine/TimeLimit.h"

namespace engine {

namespace {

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
    doorContext().console.textColor(s.remoteFore);
    doorContext().console.textBackground(s.remoteBack);
  } else {
    doorContext().console.attr = saved.attr;
  }
  doorContext().console.setLastCellScroll(true);
  const StatusLayout& layout = statusLayout(style);
  doorContext().console.window(1, layout.windowTop, 80, layout.windowBottom);
  // A short terminal loses a row of the door's text, never the bar.
  doorContext().console.setDroppableRows(layout.windowTop, layout.windowBottom);
  doorContext().console.gotoXY(saved.x, saved.y);
}

}  // namespace

void toggleStatusHelp() {
  StatusPaging& p = doorContext().statusBar;
  p.requested = 0;
  p.page = p.page == 0 ? 1 : 0;
}

void requestStatusPage(int page) { doorContext().statusBar.requested = page >= 2 && page <= 4 ? page : 0; }

int statusPage() { return doorContext().statusBar.page; }
int requestedStatusPage() { return doorContext().statusBar.requested; }

void refreshStatusBar(int style) {
  const EngineState& s = session().engine;
  StatusPaging& p = doorContext().statusBar;
  if (style < 1 || style > 3) style = 0;
  if (doorContext().clock().now().second == p.lastTickSecond) return;

  // One update of the sysop's terminal for the whole bar.
  console::ScreenBatch batch(doorContext().console);
  const ConsoleState saved{doorContext().console.whereX(), doorContext().console.whereY(), doorContext().console.attr};
  doorContext().console.window(1, 1, 80, 25);
  doorContext().console.setLastCellScroll(false);
  doorContext().console.textColor(s.statusFore);
  doorContext().console.textBackground(s.statusBack);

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
    // The session ends with the expiry text, which belongs in the door's
    // window, not over the bar.
    giveBackConsole(style, saved);
    return;
  }

  std::int32_t left = secondsLeft();
  if (left % 60 != p.shownSeconds) {
    drawStatusClock(style, left);
    p.shownSeconds = static_cast<int>(left % 60);
  }
  p.lastTickSecond = doorContext().clock().now().second;
  giveBackConsole(style, saved);
}

}  // namespace engine

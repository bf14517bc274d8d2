#include "engine/Prompts.h"

#include <string>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/PauseStyles.h"
#include "engine/Random.h"

namespace engine {

namespace {

constexpr int kScreenWidth = 80;

int drawAndWait(const PauseFrame& f, int style) {
  switch (style) {
    case 3:
    case 4:
    case 5:
      return pauseSpinner(f, style);
    case 6:
      return pauseSparkle(f);
    case 7:
    case 8:
      return pauseRunner(f, style);
    case 9:
      return pauseArrow(f);
    case 10:
      return pauseRewrite(f);
    case 11:
      return pauseSlide(f);
    case 12:
      return pauseLetter(f);
    default:
      return pauseStill(f, style);
  }
}

}  // namespace

void pausePrompt(int style) {
  if (style < 0 || style > 12) style = 0;
  // Keys typed before the prompt appeared must not end it.
  flushKeys();
  PauseFrame f;
  f.fore = foreColor();
  f.back = backColor();
  f.x = doorContext().console.whereX();
  f.y = doorContext().console.whereY();

  int width = drawAndWait(f, style);
  flushKeys();

  setColor(f.fore, f.back);
  gotoXY(f.x, f.y);
  // Blanks never reach the last column: past it they would wrap onto the
  // next row, and on the window's last row writing it scrolls the screen.
  if (width > kScreenWidth - f.x) width = kScreenWidth - f.x;
  if (width > 0) sendText(std::string(width, ' '));
  gotoXY(f.x, f.y);
}

void randomColor() { setColor(1 + randomBelow(14), 0); }

}  // namespace engine

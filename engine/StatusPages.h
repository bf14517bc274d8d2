#pragma once

namespace engine {

// The status bar's pages, drawn on the local console in the status colours
// with the whole screen as the window. Style is 0-3.

void drawNormalPage(int style);  // program line and user line
void drawHelpLine(int style);
void drawInfoPage(int style, int page);  // page 2, 3 or 4
void drawStatusClock(int style, int secondsLeft);

}  // namespace engine

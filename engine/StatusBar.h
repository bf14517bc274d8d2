#pragma once
// The sysop's status bar on the local screen (never sent to the caller).

#include "engine/StatusPaging.h"

namespace engine {

void refreshStatusBar(int style);
// F1: the help line over the caller's page, or back.
void toggleStatusHelp();
// F2-F4: an information page (2-4) at the next refresh; 0 asks for none.
void requestStatusPage(int page);
// The page up: 0 the caller's, 1 the help line, 2-4 information.
int statusPage();
// The information page asked for and not yet replaced; 0 when none.
int requestedStatusPage();

}  // namespace engine

#include "engine/StatusBar.h"

// placeholder
void refreshStatusBar(int) {}
void sysopChat() {}

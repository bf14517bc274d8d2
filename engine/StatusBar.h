#pragma once
// The sysop's status bar on the local screen (never sent to the caller) and
// the split-screen chat.
void refreshStatusBar(int style);
void sysopChat();

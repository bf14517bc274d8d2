#pragma once
// The game's own switches for the length of the session.

// True while the caller may go on; cleared by the ANSI refusal and by the
// session-end check.
extern bool continuePlaying;
// The caller's security level reaches the settings' sysop level; decides
// whether the main menu offers the sysop menu.
extern bool sysopAccess;
// The monthly rollover ran during this start, so no daily award is given.
extern bool newMonth;

#pragma once
// One local console with its emulator and the sysop's terminal, as a door's
// context holds them, for the console's own tests.
#include "console/AnsiEmulator.h"
#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "console/LocalTerminal.h"

struct ConsoleUnderTest {
  LocalConsole console;
  AnsiEmulator emulator{console};
  LocalTerminal terminal;

  bool attach() { return terminal.attach(console, systemClock()); }
};

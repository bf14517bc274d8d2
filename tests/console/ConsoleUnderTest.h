#pragma once
// One local console with its emulator and the sysop's terminal, as a door's
// context holds them, for the console's own tests.
#include "console/AnsiEmulator.h"
#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "console/LocalTerminal.h"

struct ConsoleUnderTest {
  console::LocalConsole console;
  console::AnsiEmulator emulator{console};
  console::LocalTerminal terminal;

  bool attach() { return terminal.attach(console, console::systemClock()); }
};

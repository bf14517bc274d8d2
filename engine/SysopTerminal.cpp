/*
 * Shows the local screen on the terminal the door was started from, but only after
 * wantSysopTerminal has asked for it, since every other call here does nothing while it is
 * unwanted. Warnings made while the screen is drawn are held in the context's state. They go out
 * as sysop notes only when leaveSysopTerminal has detached the terminal. Start-up messages go to
 * the console and, as plain printable text, through warnSysop.
 */
#include "engine/SysopTerminal.h"

#include <cstdio>
#include <string>

#include "console/LocalConsole.h"
#include "console/LocalTerminal.h"
#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/StartupMessage.h"
#include "engine/SysopNotes.h"
#include "engine/Session.h"

namespace engine {

namespace {
SysopTerminalState& state() { return doorContext().sysopTerminal; }

void writeWarnings(const std::string& text) { writeSysopNote(text); }
}  // namespace

void wantSysopTerminal(bool on) { state().wanted = on; }

void showSysopTerminal() {
  // A caller on standard I/O leaves the terminal alone here; showSysopTerminalBeforeStdio attaches
  // it whatever the line.
  if (session().line.kind != CallerLineKind::Stdio) showSysopTerminalBeforeStdio();
}

void showSysopTerminalBeforeStdio() {
  // Read before attaching, so the size warning is given only on the first show, and a later failed
  // attach keeps shown true.
  const bool shown = state().shown;
  if (!state().wanted) return;
  int cols = 0, rows = 0;
  // Said before the screen takes the terminal, so that it stays on the
  // sysop's own screen after the door has gone.
  if (!shown && console::localTerminalSize(cols, rows) && (cols < 80 || rows < 25))
    warnSysop("the terminal is " + std::to_string(cols) + " x " + std::to_string(rows) +
              "; the door's screen is 80 x 25, so " +
              (rows < 25 ? "the top rows of the door's text are not shown (the status bar is)"
                         : std::string("the right-hand columns are not shown")) +
              ".");
  DoorContext& context = doorContext();
  state().shown = context.terminal.attach(context.console, context.clock()) || shown;
}

void leaveSysopTerminal(std::string_view farewell) {
  if (!state().wanted) return;
  bool wasShown = state().shown;
  doorContext().terminal.detach();
  state().shown = false;
  // Printed after detaching so the farewell lands on the restored terminal, and only if the screen
  // had been up.
  if (wasShown) printForSysop(farewell);
  writeWarnings(state().heldWarnings);
  state().heldWarnings.clear();
}

bool isSysopTerminal(int fd) { return state().wanted && doorContext().terminal.isTerminal(fd); }

void printForSysop(std::string_view text) {
  if (!state().wanted) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void warnSysop(std::string_view text) {
  if (!state().wanted) return;
  std::string line = std::string(doorContext().identity.logPrefix) + ": " + std::string(text) + "\n";
  // With logPrefix "door" and text "no drop file", line is "door: no drop file\n"; it waits in
  // heldWarnings while the screen is shown.
  if (state().shown)
    state().heldWarnings += line;
  else
    writeWarnings(line);
}

void echoStartupMessagesToSysop() {
  setStartupMessageSink([](std::string_view text) {
    doorContext().console.writeText(text);
    std::string plain;
    for (char c : text) {
      const unsigned char b = static_cast<unsigned char>(c);
      // Keeps bytes 32 to 126, dropping escape codes and code page 437 graphics; leading blanks
      // are trimmed, and an all-blank message warns nothing.
      if (b >= 32 && b < 127) plain += c;
    }
    const std::size_t first = plain.find_first_not_of(' ');
    if (first != std::string::npos) warnSysop(plain.substr(first));
  });
}

}  // namespace engine

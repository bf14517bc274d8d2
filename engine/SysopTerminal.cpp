#include "engine/SysopTerminal.h"

#include <cstdio>
#include <string>

#include "console/LocalConsole.h"
#include "console/LocalTerminal.h"
#include "engine/DoorProgram.h"
#include "engine/StartupMessage.h"
#include "engine/Session.h"

namespace {
bool wanted = false;
bool shown = false;  // the local screen is drawn on the terminal
}  // namespace

void wantSysopTerminal(bool on) { wanted = on; }
bool sysopTerminalWanted() { return wanted; }

void showSysopTerminal() {
  if (!wanted || Session.engine.stdio) return;
  shown = attachLocalTerminal() || shown;
}

void leaveSysopTerminal(std::string_view farewell) {
  if (!wanted) return;
  bool wasShown = shown;
  detachLocalTerminal();
  shown = false;
  if (wasShown) printForSysop(farewell);
}

bool sysopTerminalShown() { return shown; }

void printForSysop(std::string_view text) {
  if (!wanted) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void warnSysop(std::string_view text) {
  if (!wanted) return;
  std::fprintf(stderr, "%s: %.*s\n", doorIdentity().logPrefix, static_cast<int>(text.size()), text.data());
}

void echoStartupMessagesToSysop() {
  setStartupMessageSink([](std::string_view text) {
    localWriteText(text);
    std::string plain;
    for (char c : text) {
      const unsigned char b = static_cast<unsigned char>(c);
      if (b >= 32 && b < 127) plain += c;
    }
    const std::size_t first = plain.find_first_not_of(' ');
    if (first != std::string::npos) warnSysop(plain.substr(first));
  });
}

// The sysop's own session at the console: a welcome screen, then the name
// the game files scores under.
#include <optional>
#include <string>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/EngineBanner.h"
#include "engine/FindFile.h"
#include "engine/LocalLineInput.h"
#include "engine/LocalLogon.h"
#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/ShowFile.h"
#include "engine/SysopTerminal.h"

namespace engine {

namespace {

// Strips only spaces, not tabs, from both ends; empty or all-space input gives an empty string,
// e.g. "  Bob " becomes "Bob".
std::string trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

// The same text goes to the local console after the marker character and to the sysop's warning
// channel.
void sayNoKeyboardForName() {
  const char* text = "No local keyboard to type a name on: start a local session from a terminal.";
  doorContext().console.writeText(std::string("\xFE ") + text + "\r\n");
  warnSysop(text);
}

// Nothing when there is no keyboard to type it on.
std::optional<std::string> askName() {
  doorContext().console.writeText("\xFE Local Logon\n\r");
  for (;;) {
    doorContext().console.writeText("\xFE Please enter your name: ");
    // The limit is the name field's capacity, so the typed name fits the field it is stored in.
    std::optional<std::string> line = readLocalLine(session().user.userName.capacity());
    // No keyboard, or a keyboard lost while typing, ends the question; the caller turns this into
    // the end of the session.
    if (!line) return std::nullopt;
    // A name of blanks would be filed as nobody's.
    std::string name = trimmed(*line);
    // A blank answer asks again, so the loop ends only with a non-empty name or no keyboard.
    if (!name.empty()) return name;
  }
}

}  // namespace

// ANSI is set even for a game module, which returns before the maintenance name and the defaults.
// Only zero level and minutes are replaced, so values set earlier in start-up stay.
bool planLocalLogon(SessionRecord& record) {
  record.engine.ansi = true;
  if (record.engine.igmMode) return false;
  if (record.engine.maintenance) record.user.userName = "Maintenance";
  if (record.user.securityLevel == 0) record.user.securityLevel = 999;
  if (record.door.minutesAllowed == 0) record.door.minutesAllowed = 180;
  return true;
}

SessionStop localLogon() {
  // The empty folder argument looks for local.ans in the current folder, in any letter case; an
  // empty result means none was found, so the engine banner is shown instead.
  std::string welcome = findFileNoCase("", "local.ans");
  if (!welcome.empty()) {
    showFile(welcome);
  } else {
    showEngineBanner();
  }
  newLine();
  // Maintenance keeps the name planLocalLogon already gave it.
  if (session().engine.maintenance) return std::nullopt;
  std::optional<std::string> name = askName();
  if (!name) {
    sayNoKeyboardForName();
    return SessionExit{0, Ending::Farewell};
  }
  session().user.userName = *name;
  return std::nullopt;
}

}  // namespace engine

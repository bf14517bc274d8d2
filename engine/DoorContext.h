#pragma once
// Everything one run of a door knows and keeps: what start-up learned, the
// caller's line, the clock, the local console and the engine's own
// bookkeeping. The program's entry owns it and installs it for the run;
// tests install a fresh one for each case. doorContext() reaches it; the
// session record and the link keep their own short accessors
// (engine/Session.h), defined here. It includes only the headers
// of the small types it holds, none of which includes it back.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/AnsiEmulator.h"
#include "console/Clock.h"
#include "console/LocalConsole.h"
#include "console/LocalTerminal.h"
#include "engine/DoorIdentity.h"
#include "engine/KeySide.h"
#include "engine/Session.h"
#include "engine/StartupHooks.h"
#include "engine/StatusPaging.h"
#include "engine/SysopTerminalState.h"

namespace comm {
class CommLink;
}

namespace engine {

class DoorContext {
 public:
  DoorContext();
  ~DoorContext();
  DoorContext(const DoorContext&) = delete;
  DoorContext& operator=(const DoorContext&) = delete;

  // The clock in use: the platform's unless a test set another (nullptr
  // puts the platform's back).
  console::Clock& clock() const { return clock_ ? *clock_ : console::systemClock(); }
  void setClock(console::Clock* clock) { clock_ = clock; }

  DoorIdentity identity;
  SessionRecord record;
  std::unique_ptr<comm::CommLink> link;  // empty in a local session
  // The switches as main received them, without the program's name.
  std::vector<std::string> arguments;
  // The folder found at start-up, kept whole: the record holds only its first
  // 80 characters, and the way back must not land somewhere else.
  std::string startDirectory;

  console::LocalConsole console;
  console::AnsiEmulator emulator{console};
  console::LocalTerminal terminal;
  SysopTerminalState sysopTerminal;
  StartupHooks startup;

  StatusPaging statusBar;
  KeySide keySide = KeySide::None;  // where the key keyWaiting found waits
  // The exit code of an end the sysop's key asked for, carried out by the
  // session loop's next round.
  std::optional<int> endAsked;
  std::mt19937 random{12345u};

 private:
  console::Clock* clock_ = nullptr;
};

// The installed context. Using the engine with none installed is a fault
// of the program and stops it.
DoorContext& doorContext();

// Installs a new context for its lifetime and puts the previous one back
// after: the program's entry holds one, and each test its own.
class DoorContextScope {
 public:
  DoorContextScope();
  ~DoorContextScope();
  DoorContextScope(const DoorContextScope&) = delete;
  DoorContextScope& operator=(const DoorContextScope&) = delete;

  DoorContext& context() { return context_; }

 private:
  DoorContext context_;
  DoorContext* previous_;
};

}  // namespace engine

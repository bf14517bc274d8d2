#include "console/LocalTerminal.h"

#include <cstdlib>

#include "console/LocalConsole.h"
#include "console/LocalDisplay.h"
#include "console/LocalKeyboard.h"
#include "console/TerminalCalls.h"

namespace console {

namespace {

// Static: whether the exit hook is in; a process registers it once.
bool atexitRegistered = false;

// The terminal is given back at exit even when no object detaches it.
void restoreAtExit() { restoreTerminal(); }

}  // namespace

LocalTerminal::LocalTerminal() = default;
LocalTerminal::~LocalTerminal() { detach(); }

bool LocalTerminal::attach(LocalConsole& console, Clock& clock) {
  if (attached_) return display_ != nullptr;
  attached_ = true;
  console_ = &console;
  TerminalParts parts = takeOverTerminal(clock);
  if (!atexitRegistered) atexitRegistered = std::atexit(restoreAtExit) == 0;
  keyboard_ = std::move(parts.keyboard);
  display_ = std::move(parts.display);
  if (keyboard_) console.setKeyboard(keyboard_.get());
  if (display_) {
    console.setDisplay(display_.get());
    console.flush();
    showDoorScreen();
  }
  return display_ != nullptr;
}

void LocalTerminal::detach() {
  if (!attached_) return;
  if (display_ && console_->display() == display_.get()) console_->setDisplay(nullptr);
  if (keyboard_ && console_->keyboard() == keyboard_.get()) console_->setKeyboard(nullptr);
  display_.reset();
  keyboard_.reset();
  releaseTerminal();
  attached_ = false;
  console_ = nullptr;
}

bool LocalTerminal::isTerminal(int fd) const { return attached_ && terminalHolds(fd); }

}  // namespace console

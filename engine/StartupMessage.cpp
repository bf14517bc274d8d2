/*
 * Start-up text and the wait for a local key go to the hooks kept in the door's context when they
 * are set, else to the local console; the two setters fill those hooks, and startupStop pairs a
 * message with the code-0 stop that start-up returns.
 */
#include "engine/StartupMessage.h"

#include <string>
#include <utility>

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/LocalLineInput.h"

namespace engine {

void startupMessage(std::string_view text) {
  const StartupHooks& hooks = doorContext().startup;
  if (hooks.messageSink)
    hooks.messageSink(text);
  else
    doorContext().console.writeText(text);
}

// With no hook and no waitable keyboard, nothing waits at all.
void startupWaitKey() {
  const StartupHooks& hooks = doorContext().startup;
  if (hooks.keyWait)
    hooks.keyWait();
  else if (doorContext().console.keyboardWaitable().valid())
    waitForLocalKey();
}

std::string longerThanItsField(std::string_view what, std::string_view path, std::size_t fieldSize) {
  // A path exactly fieldSize long still fits: 8 characters in a field of 8 give "".
  if (path.size() <= fieldSize) return {};
  return "\a\a\xFE ERROR: " + std::string(what) + " '" + std::string(path) + "' is longer than " +
         std::to_string(fieldSize) + " characters!\n\r";
}

SessionExit startupStop(std::string_view message) {
  startupMessage(message);
  return SessionExit{0};
}

void setStartupMessageSink(std::function<void(std::string_view)> sink) {
  doorContext().startup.messageSink = std::move(sink);
}
void setStartupKeyWait(std::function<void()> wait) { doorContext().startup.keyWait = std::move(wait); }

}  // namespace engine

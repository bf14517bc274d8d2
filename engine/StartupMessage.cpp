#include "engine/StartupMessage.h"

#include <string>
#include <utility>

#include "console/LocalConsole.h"
#include "engine/ProcessExit.h"

namespace {
std::function<void(std::string_view)> messageSink;
std::function<void()> keyWait;
}  // namespace

void startupMessage(std::string_view text) {
  if (messageSink)
    messageSink(text);
  else
    localWriteText(text);
}

void startupWaitKey() {
  if (keyWait)
    keyWait();
  else if (localKeyboardWaitable().valid())
    localReadKey();
}

std::string longerThanItsField(std::string_view what, std::string_view path, std::size_t fieldSize) {
  if (path.size() <= fieldSize) return {};
  return "\a\a\xFE ERROR: " + std::string(what) + " '" + std::string(path) + "' is longer than " +
         std::to_string(fieldSize) + " characters!\n\r";
}

void stopIfLongerThanItsField(std::string_view what, std::string_view path, std::size_t fieldSize) {
  const std::string message = longerThanItsField(what, path, fieldSize);
  if (!message.empty()) startupStop(message);
}

void startupStop(std::string_view message) {
  startupMessage(message);
  exitProcess(0);
}

void setStartupMessageSink(std::function<void(std::string_view)> sink) { messageSink = std::move(sink); }
void setStartupKeyWait(std::function<void()> wait) { keyWait = std::move(wait); }

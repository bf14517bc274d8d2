#include "engine/StartupMessage.h"

#include <utility>

#include "console/LocalConsole.h"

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

void setStartupMessageSink(std::function<void(std::string_view)> sink) { messageSink = std::move(sink); }
void setStartupKeyWait(std::function<void()> wait) { keyWait = std::move(wait); }

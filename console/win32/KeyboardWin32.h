#pragma once
// The sysop's keyboard on a console input handle whose mode is already set
// for key events; its waits go
// through clock.
#include <windows.h>

#include <memory>

#include "console/LocalKeyboard.h"

namespace console {

class Clock;

std::unique_ptr<LocalKeyboard> makeConsoleKeyboard(HANDLE input, Clock& clock);

}  // namespace console

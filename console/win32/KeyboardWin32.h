#pragma once
// The sysop's keyboard on a console input handle whose mode is already set
// for key events.
#include <windows.h>

#include <memory>

#include "console/LocalKeyboard.h"

std::unique_ptr<LocalKeyboard> makeConsoleKeyboard(HANDLE input);

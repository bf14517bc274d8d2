#pragma once
// The sysop's keyboard on a terminal descriptor already in raw mode.
#include <memory>

#include "console/LocalKeyboard.h"

std::unique_ptr<LocalKeyboard> makePosixKeyboard(int fd);

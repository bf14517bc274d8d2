#pragma once
// The sysop's keyboard on a terminal descriptor already in raw mode; its waits go
// through clock.
#include <memory>

#include "console/LocalKeyboard.h"

namespace console {

class Clock;

std::unique_ptr<LocalKeyboard> makePosixKeyboard(int fd, Clock& clock);

}  // namespace console

#pragma once
// Start-up errors, before any link exists: written on the local console only,
// and the wait for a local key some of them ask for. Tests replace both.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ProcessExit.h"
#include "engine/StartupHooks.h"

namespace engine {

void startupMessage(std::string_view text);
// Waits for a key on the local keyboard; returns at once when there is none,
// so a node started without a console never hangs here.
void startupWaitKey();

// A path or file name longer than the field it goes in stops start-up with
// this message naming it (cut short, node 12's folder can become node 1's);
// "" when the path fits.
std::string longerThanItsField(std::string_view what, std::string_view path, std::size_t fieldSize);
// Writes the message; the stop (code 0, nothing more shown) for start-up to
// return.
SessionExit startupStop(std::string_view message);

// nullptr puts the console back.
void setStartupMessageSink(std::function<void(std::string_view)> sink);
void setStartupKeyWait(std::function<void()> wait);

}  // namespace engine

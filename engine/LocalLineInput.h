#pragma once
// The sysop's own keyboard: a line echoed on the local console only, and the
// "press any key" waits of start-up.
#include <optional>
#include <string>

namespace engine {

// Printable characters up to maxLength, backspace, Enter. Answers nothing
// when there is no local keyboard or it went away.
std::optional<std::string> readLocalLine(std::size_t maxLength);

// Waits for one key (an extended key whole); returns at once when there is
// no local keyboard, so a node started without a console never hangs. Both
// waits end the door with code 1 on a hang-up or a signal.
void waitForLocalKey();

}  // namespace engine

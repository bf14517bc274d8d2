#pragma once
// The game's wait while another node holds the busy flag.
#include <string_view>

namespace gallop {

// Tells the caller "Waiting to access <file>" when waitingFor names one, then
// waits ms; a hang-up meanwhile ends the session (code 1), nothing taken.
void waitForBusyFlag(std::string_view waitingFor, int ms);

}  // namespace gallop

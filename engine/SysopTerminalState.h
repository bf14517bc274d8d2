#pragma once
// Whether the local screen is shown on the terminal the door was started
// from, as the door's context keeps it.
#include <string>

namespace engine {

struct SysopTerminalState {
  bool wanted = false;
  bool shown = false;  // the local screen is drawn on the terminal
  std::string heldWarnings;
};

}  // namespace engine

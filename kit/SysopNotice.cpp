#include "kit/SysopNotice.h"

#include <string>

#include "engine/Output.h"
#include "engine/SysopTerminal.h"

namespace kit {

void warnSysop(std::string_view text) {
  // Standard error on the terminal the local screen is drawn on would
  // scribble over it; there the local screen alone tells the sysop.
  if (!sysopTerminalShown()) ::warnSysop(text);
  showOnLocalScreenOnly(std::string(text) + "\n\r");
}

}  // namespace kit

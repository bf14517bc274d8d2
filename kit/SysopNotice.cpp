#include "kit/SysopNotice.h"

#include <string>

#include "engine/Output.h"
#include "engine/SysopTerminal.h"

namespace kit {

void warnSysop(std::string_view text) {
  // The engine holds it back from standard error while the local screen is
  // on that terminal, and writes it once the terminal is given back.
  engine::warnSysop(text);
  engine::showOnLocalScreenOnly(std::string(text) + "\n\r");
}

void logForSysop(std::string_view text) { engine::warnSysop(text); }

}  // namespace kit

#include "game/GameFileError.h"

#include "engine/Output.h"
#include "engine/SessionLifecycle.h"
#include "engine/SessionLoop.h"
#include "engine/SysopTerminal.h"

namespace gallop {

void endOnFileFailure(const FileStatus& status) {
  const std::string report = status.report();
  // A BBS that runs doors without a console learns only from its log why
  // every caller is refused.
  engine::warnSysop(report);
  engine::newLine();
  engine::sendColorLine("^\\0C" + report);
  engine::sendColorLine("^\\0EThe game stops here; please tell the sysop.^\\07");
  // Long enough to read before the session's end clears the screen.
  engine::pauseMs(3000);
  throw GameFileStop{};
}

}  // namespace gallop

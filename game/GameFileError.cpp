#include "game/GameFileError.h"

#include <string>

#include "engine/Output.h"
#include "engine/SessionLifecycle.h"

void gameFileFailure(std::string_view fileName, std::string_view problem) {
  newLine();
  sendColorLine("^\\0CGame file " + std::string(fileName) + " " + std::string(problem) + ".");
  sendColorLine("^\\0EThe game stops here; please tell the sysop.^\\07");
  // Long enough to read before the session's end clears the screen.
  pauseMs(3000);
  endSession(0);
}

// Every way out of a running session: the exit banner, the start-up
// directory made current again, the link released, then the exit code.
#include <string>

#include "base/Version.h"
#include "comm/CommLink.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/LinkSetup.h"
#include "engine/Output.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/SysopTerminal.h"
#include "engine/TextHelpers.h"
#include "engine/WorkingDirectory.h"

namespace {

constexpr const char* kSystemName =
#if defined(__linux__)
    "Linux";
#elif defined(__APPLE__)
    "macOS";
#elif defined(__FreeBSD__)
    "FreeBSD";
#elif defined(_WIN32)
    "Windows";
#else
    "POSIX";
#endif

constexpr const char* kMachineName =
#if defined(__x86_64__) || defined(_M_X64)
    "x86-64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    "ARM64";
#elif defined(__i386__) || defined(_M_IX86)
    "x86";
#elif defined(__arm__)
    "ARM";
#else
    "";
#endif

std::string buildName() {
  std::string name = kSystemName;
  if (*kMachineName) name += std::string(" ") + kMachineName;
  return name + " version";
}

}  // namespace

void endSession(std::uint16_t code) {
  if (!session().engine.maintenance) clearScreen();
  setColor(7, 0);
  const char* title =
      *doorContext().identity.exitTitle ? doorContext().identity.exitTitle : "O.R.R.I.S. " DOORS_ENGINE_VERSION " ";
  const std::string lines[] = {std::string("Thank you for using ") + title, "Quillona Orris Door Engine Library",
                               buildName()};
  std::string farewell;
  for (const std::string& line : lines) {
    doorContext().console.writeText(line + "\n\r");
    farewell += line + "\n";
  }
  leaveSysopTerminal(farewell);
  if (!session().engine.local) returnToStartDirectory();
  // The link goes whatever the session's kind; the BBS's handle stays open.
  if (callerLink()) releaseSessionLink();
  exitProcess(code);
}

void idleExit() {
  newLine();
  setFore(12);
  sendLine(centerText("User KeyBoard Input Time Has Been Exceeded!!!"));
  sendLine(centerText("Exiting Program!"));
  sleepMs(2000);
  newLine();
  endSession(1);
}

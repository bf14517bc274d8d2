// The way out of a running session, taken once the unwinding has reached the
// program's entry: the reason, the exit banner, the start-up directory made
// current again, the link released.
#include <string>

#include "base/Version.h"
#include "comm/CommLink.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/LinkSetup.h"
#include "engine/Output.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/SessionLoop.h"
#include "engine/SysopTerminal.h"
#include "engine/TextHelpers.h"
#include "engine/WorkingDirectory.h"

namespace engine {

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

// Each reason's text, shown as the session's last words before the banner.
void sayTimeHasExpired() {
  sendLine("( *** User Time limit Has Expired *** )");
  newLine();
}

void sayIdleLimitReached() {
  newLine();
  setFore(12);
  sendLine(centerText("User KeyBoard Input Time Has Been Exceeded!!!"));
  sendLine(centerText("Exiting Program!"));
}

// Time to read the last words; a caller who hangs up meanwhile cuts it short.
constexpr int kLastWordsMs = 2000;

void sayWhy(Ending ending) {
  switch (ending) {
    case Ending::TimeUp:
      sayTimeHasExpired();
      break;
    case Ending::NoTimeAtStart:
      // The banner clears the screen.
      sayTimeHasExpired();
      restUnlessHungUp(kLastWordsMs);
      break;
    case Ending::IdleLimit:
      sayIdleLimitReached();
      if (restUnlessHungUp(kLastWordsMs)) newLine();
      break;
    case Ending::Quiet:
    case Ending::Farewell:
      break;
  }
}

void showFarewell() {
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
}

}  // namespace

int finishSession(const SessionExit& exit) {
  if (exit.ending == Ending::Quiet) return exit.code;
  sayWhy(exit.ending);
  showFarewell();
  if (!isLocal(session().line)) returnToStartDirectory();
  // The link goes whatever the session's kind; the BBS's handle stays open.
  if (callerLink()) releaseSessionLink();
  return exit.code;
}

}  // namespace engine

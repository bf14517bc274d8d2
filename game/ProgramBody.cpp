#include "game/ProgramBody.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Files.h"
#include "engine/KeyInput.h"
#include "engine/Output.h"
#include "engine/Random.h"
#include "engine/Session.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"
#include "engine/TextHelpers.h"
#include "game/BusyFlag.h"
#include "game/CalendarRules.h"
#include "game/GameFlags.h"
#include "game/GameIdentity.h"
#include "game/GamePaths.h"
#include "game/GameState.h"
#include "game/InfoScreens.h"
#include "game/Menus.h"
#include "game/PlayerFile.h"
#include "game/ScoreFiles.h"
#include "game/ScoreScreens.h"
#include "game/SessionEndCheck.h"

namespace {

constexpr std::int32_t kCurrentRevision = 11;

void saveCallerForExit() {
  currentPlayer.savedMinutes = session().door.minutesAllowed;
  savePlayer();
}

}  // namespace

void runGame() {
  startSession();
  playGame();
}

void playGame() {
  session().engine.programName = kGameName;
  session().engine.programVersion = kGameVersion;
  if (!dirExists(kDataDir)) {
    // A failure shows up, with its file name, at the first load below.
    std::error_code ignored;
    std::filesystem::create_directory(kDataDir, ignored);
  }
  deleteStaleBusyFlag();
  continuePlaying = true;
  initGame();
  checkAnsi();
  if (continuePlaying) {
    mainMenu();
    clearScreen();
    updateDailyHigh();
    postGameMenu();
    saveCallerForExit();
    writeBulletin();
  }
  endSession(0);
}

void initGame() {
  loadOrCreatePlayer();
  newMonth = false;
  loadOrCreateStats();
  if (gameSettings.revision < kCurrentRevision) gameSettings.revision = kCurrentRevision;
  if (gameSettings.dailyDate.empty()) gameSettings.dailyDate = dateString();
  loadOrCreateTopTen();
  loadOrCreateChamps();
  showTitle();
  newMonth = monthlyRollover();
  if (!newMonth) dailyAward();
  dayRollover();
  sysopAccess = session().user.securityLevel >= gameSettings.sysopLevel;
  sessionEndCheck();
  seedRandomFromClock();
}

void checkAnsi() {
  if (session().engine.ansi) {
    continuePlaying = true;
    return;
  }
  continuePlaying = false;
  clearScreen();
  newLines(3);
  sendLine(centerText(std::string("Ansi was NOT detected, you MUST have Ansi to play ") + kGameName + "..."));
  sendLine(centerText("Do you wish to continue [y/N]: "));
  if (readKeyFrom("YN\r\n") == 'Y') {
    sendLine("Yes");
    sleepMs(250);
    session().engine.ansi = true;
    continuePlaying = true;
    return;
  }
  sendLine("No");
  sleepMs(250);
  saveCallerForExit();
  writeBulletin();
  endSession(100);
}
